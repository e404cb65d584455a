#pragma once

#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QVariant>

#include <functional>

class QSqlQuery;

// One open SQLite file of a recording. Every write and every select runs in
// a transaction of its own; failures are logged as warnings and reported by
// the result, never thrown.
//
// Each object registers its own connection, so a recording and a playback
// can have their files open at once. Not for use from two threads at once.
class DatabaseManipulation : public QObject
{
    Q_OBJECT
public:
    // A row update to run together with another statement (see
    // PlaybackRecordDatabase::updateAndInsert).
    struct RowUpdate
    {
        QString table;
        QMap<QString, QVariant> values;
        QString keyColumn;
        QVariant keyValue;
    };

    explicit DatabaseManipulation(QObject *parent = nullptr);
    // Closes the file and removes the object's connection.
    ~DatabaseManipulation() override;

    // A missing file is created empty. Opening again closes the file open before.
    bool open(const QString &path);
    // Nothing happens when the object is not open.
    void close();
    bool isOpen() const { return m_db.isOpen(); }
    QString connectionName() const { return m_connectionName; }

    // -1 on any failure. A closed object is opened first.
    int rowCount(const QString &table);
    bool deleteRows(const QString &table, const QString &condition);
    // Sets the columns of `values` on the rows whose keyColumn equals keyValue.
    bool update(const QString &table, const QMap<QString, QVariant> &values,
                const QString &keyColumn, const QVariant &keyValue);

protected:
    // Runs `statements` inside one transaction: rolled back when they report
    // a failure (after logging it themselves), committed otherwise. False when
    // the transaction cannot start, the statements fail or the commit fails.
    bool inTransaction(const std::function<bool()> &statements);
    // The UPDATE statement alone, for use inside inTransaction.
    bool execUpdate(const RowUpdate &update);
    // Statements a subclass keeps prepared must end before the connection
    // goes; close() calls this first.
    virtual void releaseStatements() {}

    QSqlDatabase m_db;

private:
    QString m_connectionName;
};
