#pragma once

#include "recording/file/databasemanipulation.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>

class BlockBase;
class QSqlQuery;

// The access object of one recording file. Table names, column names and
// conditions go into the statement text as given; only values are bound.
class PlaybackRecordDatabase : public DatabaseManipulation
{
    Q_OBJECT
public:
    using Row = QMap<QString, QVariant>;

    explicit PlaybackRecordDatabase(QObject *parent = nullptr);
    ~PlaybackRecordDatabase() override;

    // Columns in the map's order of names; an existing table is left as it is.
    bool createTable(const QString &table, const QMap<QString, QVariant> &columns);
    // The file's own tables; empty on failure.
    QStringList tableNames();
    // Values bound positionally, in the order of `columns`.
    bool insert(const QString &table, const QStringList &columns, const QList<QVariant> &values);
    // The update and the insert in one transaction: both land or neither does.
    bool updateAndInsert(const RowUpdate &update, const QString &table,
                         const QStringList &columns, const QList<QVariant> &values);
    // Hands the executed query to the block; the block's result. An empty
    // condition selects every row.
    bool select(BlockBase &block, const QString &table, const QStringList &columns,
                const QString &condition);
    // The row whose BlockID is `blockId`, handed to the block like select().
    // A player reads block after block: the statement is prepared once and
    // kept while the file is open, and a single SELECT needs no transaction
    // of its own to read one consistent row.
    bool selectBlock(BlockBase &block, const QString &table, const QStringList &columns,
                     qint64 blockId);
    // Appends one map of column name to value per row; `rows` is not cleared.
    bool selectRows(QList<Row> &rows, const QString &table, const QStringList &columns,
                    const QString &condition);

protected:
    void releaseStatements() override;

private:
    bool execInsert(const QString &table, const QStringList &columns,
                    const QList<QVariant> &values);
    static QString selectStatement(const QString &table, const QStringList &columns,
                                   const QString &condition);

    QString m_blockStatement;
    std::unique_ptr<QSqlQuery> m_blockQuery;
};
