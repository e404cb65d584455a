#pragma once

class QSqlQuery;

// What a select of a recording file reads into: a block reads the rows it
// needs from the executed query itself, stepping the query as it goes.
class BlockBase
{
public:
    virtual ~BlockBase() = default;
    virtual bool readFromQuery(QSqlQuery &query) = 0;
};
