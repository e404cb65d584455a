#include "recording/file/databasemanipulation.h"

#include <QAtomicInteger>
#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QString newConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("recording-file-%1").arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

DatabaseManipulation::DatabaseManipulation(QObject *parent)
    : QObject(parent), m_connectionName(newConnectionName())
{
}

DatabaseManipulation::~DatabaseManipulation()
{
    close();
    // An open that failed leaves the connection registered but not open.
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

bool DatabaseManipulation::open(const QString &path)
{
    close();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path);
    if (!m_db.open())
        return false;
    // A recording must survive a killed program or a power cut with every
    // committed block. The rollback journal is deleted at each commit, so a
    // closed recording is one file that can be renamed and deleted alone (a
    // write-ahead log would leave side files); synchronous FULL makes the
    // journal reach the disk before the file changes. A block is committed
    // every two seconds at most, so the syncs cost little.
    QSqlQuery pragma(m_db);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) ||
        !pragma.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        qWarning() << "Cannot set the journal of" << path << ":" << pragma.lastError().text();
    return true;
}

void DatabaseManipulation::close()
{
    releaseStatements();
    if (!m_db.isOpen())
        return;
    m_db.close();
    const QString name = m_db.connectionName();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

int DatabaseManipulation::rowCount(const QString &table)
{
    if (!m_db.isOpen() && !m_db.open()) {
        qWarning() << "Cannot open database:" << m_db.lastError().text();
        return -1;
    }
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table)) {
        qWarning() << "Failed to get row count for table" << table
                   << "Error:" << query.lastError().text();
        return -1;
    }
    if (!query.next())
        return -1;
    return query.value(0).toInt();
}

bool DatabaseManipulation::deleteRows(const QString &table, const QString &condition)
{
    return inTransaction([&] {
        const QString statement = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, condition);
        qDebug() << "Delete Statement:" << statement;
        QSqlQuery query(m_db);
        if (!query.exec(statement)) {
            qWarning() << "Delete Error:" << query.lastError().text();
            return false;
        }
        return true;
    });
}

bool DatabaseManipulation::update(const QString &table, const QMap<QString, QVariant> &values,
                                  const QString &keyColumn, const QVariant &keyValue)
{
    const RowUpdate row{table, values, keyColumn, keyValue};
    return inTransaction([&] { return execUpdate(row); });
}

bool DatabaseManipulation::execUpdate(const RowUpdate &update)
{
    QStringList items;
    for (auto it = update.values.cbegin(); it != update.values.cend(); ++it)
        items << it.key() + QStringLiteral(" = :") + it.key();
    const QString statement = QStringLiteral("UPDATE %1 SET ").arg(update.table) +
                              items.join(QStringLiteral(", ")) +
                              QStringLiteral(" WHERE %1 = :%1").arg(update.keyColumn);
    QSqlQuery query(m_db);
    query.prepare(statement);
    for (auto it = update.values.cbegin(); it != update.values.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    query.bindValue(QLatin1Char(':') + update.keyColumn, update.keyValue);
    if (!query.exec()) {
        qWarning() << "Update Error:" << query.lastError().text();
        return false;
    }
    return true;
}

bool DatabaseManipulation::inTransaction(const std::function<bool()> &statements)
{
    if (!m_db.transaction()) {
        qWarning() << "Failed to start transaction:" << m_db.lastError().text();
        return false;
    }
    if (!statements()) {
        m_db.rollback();
        return false;
    }
    if (!m_db.commit()) {
        qWarning() << "Failed to commit transaction:" << m_db.lastError().text();
        // A commit SQLite refused leaves the transaction open, and every
        // later operation would then fail to start its own.
        m_db.rollback();
        return false;
    }
    return true;
}
