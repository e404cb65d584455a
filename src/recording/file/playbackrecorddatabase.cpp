/*
 * Builds the SQL text for one SQLite recording file and runs it on the inherited connection m_db.
 * Inserts, select() and selectRows() run inside inTransaction(), with a statement that lives for
 * one call. selectBlock() instead works outside a transaction on one prepared statement, shared
 * from call to call through m_blockQuery and m_blockStatement. That statement has to be released
 * before the connection goes away.
 */
#include "recording/file/playbackrecorddatabase.h"

#include "recording/file/blockbase.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

PlaybackRecordDatabase::PlaybackRecordDatabase(QObject *parent) : DatabaseManipulation(parent) {}

// The base destructor could no longer reach this class's releaseStatements(), because virtual
// calls made there resolve to the base; hence the explicit call.
PlaybackRecordDatabase::~PlaybackRecordDatabase()
{
    // Before the base class removes the connection the statement runs on.
    releaseStatements();
}

// The query and its text go together, so the next selectBlock() prepares afresh.
void PlaybackRecordDatabase::releaseStatements()
{
    m_blockQuery.reset();
    m_blockStatement.clear();
}

bool PlaybackRecordDatabase::createTable(const QString &table,
                                         const QMap<QString, QVariant> &columns)
{
    QStringList items;
    // Each map value is the column's type text: BlockID mapped to INTEGER and Data mapped to BLOB
    // give "BlockID INTEGER, Data BLOB".
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        items << it.key() + QLatin1Char(' ') + it.value().toString();
    const QString statement = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
                                  .arg(table)
                                  .arg(items.join(QStringLiteral(", ")));
    QSqlQuery query(m_db);
    if (!query.exec(statement)) {
        qWarning() << "Create Table Error:" << query.lastError().text();
        return false;
    }
    return true;
}

QStringList PlaybackRecordDatabase::tableNames()
{
    QStringList names;
    QSqlQuery query(m_db);
    // SQLite lists internal tables such as sqlite_sequence in sqlite_master too, so the name
    // filter keeps them out.
    if (!query.exec(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%';"))) {
        qWarning() << "Query Error:" << query.lastError().text();
        return names;
    }
    while (query.next())
        names << query.value(0).toString();
    return names;
}

bool PlaybackRecordDatabase::insert(const QString &table, const QStringList &columns,
                                    const QList<QVariant> &values)
{
    return inTransaction([&] { return execInsert(table, columns, values); });
}

bool PlaybackRecordDatabase::updateAndInsert(const RowUpdate &update, const QString &table,
                                             const QStringList &columns,
                                             const QList<QVariant> &values)
{
    // A failed update ends the chain before the insert runs, and its false is what inTransaction()
    // gets to see.
    return inTransaction([&] { return execUpdate(update) && execInsert(table, columns, values); });
}

// Opens no transaction of its own, so that updateAndInsert() can run it in the same one as the
// update.
bool PlaybackRecordDatabase::execInsert(const QString &table, const QStringList &columns,
                                        const QList<QVariant> &values)
{
    QStringList placeholders;
    // One placeholder per value, so three values give "?, ?, ?". The column list must be as long,
    // or SQLite rejects the statement.
    for (int i = 0; i < values.size(); ++i)
        placeholders << QStringLiteral("?");
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QStringLiteral(", ")),
                           placeholders.join(QStringLiteral(", "))));
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "Insert Error:" << query.lastError().text();
        return false;
    }
    return true;
}

QString PlaybackRecordDatabase::selectStatement(const QString &table, const QStringList &columns,
                                                const QString &condition)
{
    QString statement =
        QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table);
    if (!condition.isEmpty())
        statement += QStringLiteral(" WHERE ") + condition;
    return statement;
}

bool PlaybackRecordDatabase::select(BlockBase &block, const QString &table,
                                    const QStringList &columns, const QString &condition)
{
    // Kept apart from the lambda's result: a row that does not decode is the block's failure, not
    // the query's, so the lambda still reports success. It stays false when the query itself
    // fails.
    bool blockResult = false;
    inTransaction([&] {
        QSqlQuery query(m_db);
        // Rows are not cached, so a block may only step forwards through the query.
        query.setForwardOnly(true);
        if (!query.prepare(selectStatement(table, columns, condition)) || !query.exec()) {
            qWarning() << "Query Error:" << query.lastError().text();
            return false;
        }
        blockResult = block.readFromQuery(query);
        return true;
    });
    return blockResult;
}

bool PlaybackRecordDatabase::selectBlock(BlockBase &block, const QString &table,
                                         const QStringList &columns, qint64 blockId)
{
    const QString statement = selectStatement(table, columns, QStringLiteral("BlockID = ?"));
    // Only the id is bound; table and columns are part of the text. Reading ids 7, 8, 9 from one
    // table thus prepares once, while another table or column list replaces the kept statement.
    if (!m_blockQuery || statement != m_blockStatement) {
        releaseStatements();
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(statement)) {
            qWarning() << "Query Error:" << query->lastError().text();
            return false;
        }
        // Stored only after a successful prepare, so that a failed one leaves nothing behind and
        // the next call tries again.
        m_blockQuery = std::move(query);
        m_blockStatement = statement;
    }
    m_blockQuery->bindValue(0, blockId);
    if (!m_blockQuery->exec()) {
        qWarning() << "Query Error:" << m_blockQuery->lastError().text();
        return false;
    }
    const bool result = block.readFromQuery(*m_blockQuery);
    // Ends the read, so that the file is not kept locked until the next one.
    m_blockQuery->finish();
    return result;
}

bool PlaybackRecordDatabase::selectRows(QList<Row> &rows, const QString &table,
                                        const QStringList &columns, const QString &condition)
{
    return inTransaction([&] {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.prepare(selectStatement(table, columns, condition)) || !query.exec()) {
            qWarning() << "Query Error:" << query.lastError().text();
            return false;
        }
        // Column names are the same for every row and are taken once, before stepping. Should two
        // columns share a name, the later one's value stays in the map.
        const QSqlRecord record = query.record();
        while (query.next()) {
            Row row;
            for (int i = 0; i < record.count(); ++i)
                row.insert(record.fieldName(i), query.value(i));
            rows.append(row);
        }
        return true;
    });
}
