// The access layer of recording files: statements, transactions, the
// warnings of every failure, and one connection per object.

#include "recording/file/blockbase.h"
#include "recording/file/playbackrecorddatabase.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Counts the rows a select hands over; succeeds when there was one.
class RowCounter : public BlockBase
{
public:
    // Draining the query here matters because the return value decides what select reports: no
    // rows gives false. The count is added to, not reset, so a counter used for two selects would
    // hold the sum of both.
    bool readFromQuery(QSqlQuery &query) override
    {
        while (query.next())
            ++rows;
        return rows > 0;
    }
    int rows = 0;
};

using Columns = QMap<QString, QVariant>;
} // namespace

// QtTest runs all slots on one object, so the folder and the file counter last for the whole run,
// while each test makes its own local database objects. A slot ending in _data supplies the rows
// for the test of the same name.
class TestPlaybackRecordDatabase : public QObject
{
    Q_OBJECT

private:
    // The counter moves on with each call, giving file0.db, file1.db and so on. A path used twice
    // would open a file that already holds table T, and openFilled would then collide on the IDs.
    QString newPath() { return m_dir.filePath(QStringLiteral("file%1.db").arg(m_files++)); }
    // A file with table T (ID key, Name text) holding rows 1 "one", 2 "two", 3 "three".
    void openFilled(PlaybackRecordDatabase &db)
    {
        // A QVERIFY that fails in this helper leaves the helper alone; the calling test goes on
        // with a half-filled database and its own checks fail after it.
        QVERIFY(db.open(newPath()));
        QVERIFY(db.createTable(QStringLiteral("T"),
                               {{QStringLiteral("ID"), QStringLiteral("INTEGER PRIMARY KEY")},
                                {QStringLiteral("Name"), QStringLiteral("TEXT")}}));
        const QStringList names{QStringLiteral("one"), QStringLiteral("two"),
                                QStringLiteral("three")};
        // IDs are the list index plus one, so index 0 "one" becomes row 1. Tests rely on 1 to 3
        // being taken and 4 and above being free.
        for (int i = 0; i < names.size(); ++i)
            QVERIFY(db.insert(QStringLiteral("T"), {QStringLiteral("ID"), QStringLiteral("Name")},
                              {i + 1, names[i]}));
    }
    // SQLite keeps the text of each CREATE statement in sqlite_master, so the column order can be
    // compared as text. An unknown table gives an empty string, and so does a failed select, whose
    // result is not looked at.
    static QString tableStatement(PlaybackRecordDatabase &db, const QString &table)
    {
        QList<PlaybackRecordDatabase::Row> rows;
        db.selectRows(rows, QStringLiteral("sqlite_master"), {QStringLiteral("sql")},
                      QStringLiteral("name = '%1'").arg(table));
        return rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("sql")).toString();
    }

    QTemporaryDir m_dir;
    int m_files = 0;

private slots:
    void createTableOrdersColumnsByName_data()
    {
        QTest::addColumn<QStringList>("insertionOrder");
        QTest::addColumn<QString>("statement");
        QTest::newRow("block columns") << QStringList{"Size", "Data", "CRC", "BlockID"}
                                       << "CREATE TABLE T (BlockID INTEGER, CRC INTEGER, "
                                          "Data INTEGER, Size INTEGER)";
        // QString compares by character code, where upper-case letters come before lower-case
        // ones: b, Data, CRC, a is expected as CRC, Data, a, b, not in dictionary order.
        QTest::newRow("upper case first") << QStringList{"b", "Data", "CRC", "a"}
                                          << "CREATE TABLE T (CRC INTEGER, Data INTEGER, "
                                             "a INTEGER, b INTEGER)";
    }
    void createTableOrdersColumnsByName()
    {
        QFETCH(QStringList, insertionOrder);
        QFETCH(QString, statement);
        // The map sorts by key, so the insertion order of the data row is already lost before
        // createTable sees the columns.
        Columns columns;
        for (const QString &name : insertionOrder)
            columns.insert(name, QStringLiteral("INTEGER"));
        PlaybackRecordDatabase db;
        QVERIFY(db.open(newPath()));
        QVERIFY(db.createTable(QStringLiteral("T"), columns));
        QCOMPARE(tableStatement(db, QStringLiteral("T")), statement);
    }

    void createTableLeavesAnExistingTable()
    {
        PlaybackRecordDatabase db;
        openFilled(db);
        const QString before = tableStatement(db, QStringLiteral("T"));
        // The call asks for a different column yet must report success. The unchanged statement
        // and the three rows show that the table was neither altered nor replaced.
        QVERIFY(db.createTable(QStringLiteral("T"), {{QStringLiteral("Other"), "BLOB"}}));
        QCOMPARE(tableStatement(db, QStringLiteral("T")), before);
        QCOMPARE(db.rowCount(QStringLiteral("T")), 3);
    }

    void createTableErrorIsLogged()
    {
        PlaybackRecordDatabase db;
        QVERIFY(db.open(newPath()));
        // Expected messages are registered before the call that logs them. One that does not
        // arrive fails the test, so this checks the warning as well as keeping it out of the
        // output.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Create Table Error: "));
        // An empty column map leaves nothing to put between the brackets of the statement, which
        // SQLite rejects.
        QVERIFY(!db.createTable(QStringLiteral("T"), {}));
    }

    void selectConditions_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("result");
        QTest::newRow("empty condition selects all") << QString() << 3 << true;
        QTest::newRow("one row") << "ID = 2" << 1 << true;
        // A valid statement without a match is still a false result, because RowCounter returns
        // false for zero rows. Unlike a failed statement, it has no warning registered here.
        QTest::newRow("no row matches") << "ID = 7" << 0 << false;
    }
    void selectConditions()
    {
        QFETCH(QString, condition);
        QFETCH(int, rows);
        QFETCH(bool, result);
        PlaybackRecordDatabase db;
        openFilled(db);
        RowCounter counter;
        QCOMPARE(db.select(counter, QStringLiteral("T"), {QStringLiteral("ID")}, condition),
                 result);
        QCOMPARE(counter.rows, rows);
        // Committed either way: the next write starts a transaction of its own.
        QVERIFY(db.insert(QStringLiteral("T"), {QStringLiteral("ID")}, {10}));
    }

    void selectErrorIsLogged()
    {
        PlaybackRecordDatabase db;
        openFilled(db);
        RowCounter counter;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Query Error: "));
        // The table does not exist, so both ways of reading, through a BlockBase and into a row
        // list, have to fail with their own warning.
        QVERIFY(!db.select(counter, QStringLiteral("Missing"), {QStringLiteral("ID")}, {}));
        QList<PlaybackRecordDatabase::Row> rows;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Query Error: "));
        QVERIFY(!db.selectRows(rows, QStringLiteral("Missing"), {QStringLiteral("ID")}, {}));
        // SQLite does not allow a transaction inside another one. This insert therefore succeeds
        // only if the two failed reads left no transaction open on the connection.
        QVERIFY(db.insert(QStringLiteral("T"), {QStringLiteral("ID")}, {10}));
    }

    void selectRowsAppends()
    {
        PlaybackRecordDatabase db;
        openFilled(db);
        QList<PlaybackRecordDatabase::Row> rows;
        const QStringList columns{QStringLiteral("Name"), QStringLiteral("ID")};
        // Rows 2 and 3 come first and row 1 is added behind them by the second call, so the list
        // ends up as two, three, one. A caller who wants a fresh result has to clear the list
        // first.
        QVERIFY(db.selectRows(rows, QStringLiteral("T"), columns, QStringLiteral("ID > 1")));
        QVERIFY(db.selectRows(rows, QStringLiteral("T"), columns, QStringLiteral("ID = 1")));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].value(QStringLiteral("Name")).toString(), QStringLiteral("two"));
        QCOMPARE(rows[1].value(QStringLiteral("ID")).toInt(), 3);
        QCOMPARE(rows[2].value(QStringLiteral("Name")).toString(), QStringLiteral("one"));
        // The columns were requested as Name, ID, but the keys of a row come back sorted. Values
        // must be looked up by name, not by the position in the request.
        QCOMPARE(rows[2].keys(), (QStringList{QStringLiteral("ID"), QStringLiteral("Name")}));
    }

    void insertWithoutValuesFailsAndRollsBack()
    {
        PlaybackRecordDatabase db;
        openFilled(db);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Insert Error: "));
        // One column is named but no value is given, so the statement cannot run. The count stays
        // at 3, and the following insert of ID 4 shows that the failed transaction was ended.
        QVERIFY(!db.insert(QStringLiteral("T"), {QStringLiteral("ID")}, {}));
        QCOMPARE(db.rowCount(QStringLiteral("T")), 3);
        QVERIFY(db.insert(QStringLiteral("T"), {QStringLiteral("ID")}, {4}));
        QCOMPARE(db.rowCount(QStringLiteral("T")), 4);
    }

    void updateSetsTheKeyedRow()
    {
        PlaybackRecordDatabase db;
        openFilled(db);
        // The last two arguments name the key column and its value, so row 2 alone may change; row
        // 1 is read back to prove that the update was not applied to the whole table.
        QVERIFY(db.update(QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("zwei")}},
                          QStringLiteral("ID"), 2));
        QList<PlaybackRecordDatabase::Row> rows;
        QVERIFY(db.selectRows(rows, QStringLiteral("T"), {QStringLiteral("Name")}, {}));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].value(QStringLiteral("Name")).toString(), QStringLiteral("one"));
        QCOMPARE(rows[1].value(QStringLiteral("Name")).toString(), QStringLiteral("zwei"));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Update Error: "));
        // A column the table lacks makes the statement itself fail, which must be reported as
        // false with a warning.
        QVERIFY(!db.update(QStringLiteral("T"), {{QStringLiteral("Missing"), 1}},
                           QStringLiteral("ID"), 2));
    }

    void deleteRowsByCondition()
    {
        PlaybackRecordDatabase db;
        openFilled(db);
        // A plain string has to match the whole message. The inner quotes are there because qDebug
        // puts quotes around a QString.
        QTest::ignoreMessage(QtDebugMsg, "Delete Statement: \"DELETE FROM T WHERE ID < 3\"");
        QVERIFY(db.deleteRows(QStringLiteral("T"), QStringLiteral("ID < 3")));
        // The condition removes rows 1 and 2 and leaves row 3.
        QCOMPARE(db.rowCount(QStringLiteral("T")), 1);
        // The statement is logged for a delete that fails too, so this call needs both a debug and
        // a warning message registered.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Delete Statement: "));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Delete Error: "));
        QVERIFY(!db.deleteRows(QStringLiteral("Missing"), QStringLiteral("ID = 1")));
    }

    // The update is undone when the insert after it fails.
    void updateAndInsertLandTogether()
    {
        PlaybackRecordDatabase db;
        openFilled(db);
        const DatabaseManipulation::RowUpdate rename{
            QStringLiteral("T"), {{QStringLiteral("Name"), QStringLiteral("uno")}},
            QStringLiteral("ID"), 1};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Insert Error: "));
        // ID 2 is already in the table, so the insert breaks the primary key after the rename of
        // row 1 was carried out. Reading "one" afterwards proves that both steps share one
        // transaction.
        QVERIFY(!db.updateAndInsert(rename, QStringLiteral("T"), {QStringLiteral("ID")}, {2}));
        QList<PlaybackRecordDatabase::Row> rows;
        QVERIFY(db.selectRows(rows, QStringLiteral("T"), {QStringLiteral("Name")},
                              QStringLiteral("ID = 1")));
        QCOMPARE(rows.value(0).value(QStringLiteral("Name")).toString(), QStringLiteral("one"));

        // The same rename with the free ID 4 goes through, so the earlier failure came from the
        // insert and left the connection usable.
        QVERIFY(db.updateAndInsert(rename, QStringLiteral("T"), {QStringLiteral("ID")}, {4}));
        // Needed because selectRows appends: without it, index 0 would still be the row read
        // before the rename.
        rows.clear();
        QVERIFY(db.selectRows(rows, QStringLiteral("T"), {QStringLiteral("Name")},
                              QStringLiteral("ID = 1")));
        QCOMPARE(rows.value(0).value(QStringLiteral("Name")).toString(), QStringLiteral("uno"));
        QCOMPARE(db.rowCount(QStringLiteral("T")), 4);
    }

    void rowCountFailures()
    {
        PlaybackRecordDatabase db;
        openFilled(db);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Failed to get row count for table \"Missing\" "
                                                "Error: "));
        // A failure is -1, which keeps it apart from an empty table with its count of 0. The
        // closed connection below gives the same value with a different warning.
        QCOMPARE(db.rowCount(QStringLiteral("Missing")), -1);

        db.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Cannot open database: "));
        QCOMPARE(db.rowCount(QStringLiteral("T")), -1);
    }

    void tableNamesListsOwnTables()
    {
        PlaybackRecordDatabase db;
        QVERIFY(db.open(newPath()));
        QVERIFY(db.tableNames().isEmpty());
        // AUTOINCREMENT makes SQLite add its own sqlite_sequence table.
        QVERIFY(db.createTable(QStringLiteral("B"),
                               {{"ID", QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")}}));
        QVERIFY(db.createTable(QStringLiteral("A"), {{"ID", QStringLiteral("INTEGER")}}));
        // The names come in the order of creation, B before A, and without SQLite's own table.
        QCOMPARE(db.tableNames(), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    }

    void closedObjectFailsEveryOperation()
    {
        PlaybackRecordDatabase never;
        never.close(); // never opened: nothing happens
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to start transaction: "));
        // Reads and writes both begin with a transaction, so on a closed object they stop there
        // and the statement is not reached.
        QVERIFY(!never.insert(QStringLiteral("T"), {QStringLiteral("ID")}, {1}));
        RowCounter counter;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to start transaction: "));
        QVERIFY(!never.select(counter, QStringLiteral("T"), {QStringLiteral("ID")}, {}));
        // Listing the tables gives two warnings, one from Qt itself and one from the access layer,
        // and returns an empty list as it would for a new file.
        QTest::ignoreMessage(QtWarningMsg, "QSqlQuery::exec: database not open");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Query Error: "));
        QVERIFY(never.tableNames().isEmpty());

        PlaybackRecordDatabase failed;
        // SQLite can create a missing file but not the folders above it, so open fails. The close
        // afterwards must cope with an object that holds no open connection.
        QVERIFY(!failed.open(m_dir.filePath(QStringLiteral("no/such/folder/x.db"))));
        QVERIFY(!failed.isOpen());
        failed.close();
    }

    // A recording and a playback have their files open at the same time.
    void objectsKeepTheirOwnConnections()
    {
        PlaybackRecordDatabase first;
        PlaybackRecordDatabase second;
        // The names already differ before either object is opened. With equal names, Qt would
        // replace the first connection when the second one is added.
        QVERIFY(first.connectionName() != second.connectionName());
        openFilled(first);
        openFilled(second);
        QVERIFY(second.insert(QStringLiteral("T"), {QStringLiteral("ID")}, {4}));
        // Both files started with three rows, so differing counts show that the insert reached the
        // second file alone.
        QCOMPARE(first.rowCount(QStringLiteral("T")), 3);
        QCOMPARE(second.rowCount(QStringLiteral("T")), 4);

        const QString name = first.connectionName();
        QVERIFY(QSqlDatabase::contains(name));
        first.close();
        // Qt keeps connections in a list for the whole program. Closing has to take the name out
        // of it, and the insert below shows that the other object's connection is not touched.
        QVERIFY(!QSqlDatabase::contains(name));
        QVERIFY(second.insert(QStringLiteral("T"), {QStringLiteral("ID")}, {5}));
        QCOMPARE(second.rowCount(QStringLiteral("T")), 5);
    }

    void destroyingRemovesTheConnection()
    {
        QString name;
        {
            // The inner scope ends without a call to close, so it is the destructor that has to
            // remove the connection. The name is copied out first because the object is gone when
            // it is checked.
            PlaybackRecordDatabase db;
            name = db.connectionName();
            QVERIFY(db.open(newPath()));
        }
        QVERIFY(!QSqlDatabase::contains(name));
    }

    // A killed program leaves a valid file: rollback journal, synced commits.
    void crashSafeJournal()
    {
        PlaybackRecordDatabase db;
        QVERIFY(db.open(newPath()));
        // The synchronous setting belongs to a connection, not to the file, so it has to be asked
        // on the object's own one. The query is declared after db and is thus destroyed before its
        // connection is removed.
        QSqlQuery query(QSqlDatabase::database(db.connectionName()));
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("delete"));
        QVERIFY(query.exec(QStringLiteral("PRAGMA synchronous")) && query.next());
        QCOMPARE(query.value(0).toInt(), 2); // FULL
    }
};

// Creates a QCoreApplication, which Qt needs to load the SQL driver plugin, and needs no display.
QTEST_GUILESS_MAIN(TestPlaybackRecordDatabase)
#include "tst_playbackrecorddatabase.moc"
