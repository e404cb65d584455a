#pragma once

#include "recording/file/blockbase.h"

#include <memory>
#include <vector>

class PR_MaxAmptBlock;

// The TRACE_MAXAMPT rows of one level, as a select returns them.
class MaxAmptSegment : public BlockBase
{
public:
    MaxAmptSegment();
    ~MaxAmptSegment() override;

    // Reads every row of the query; a row that does not decode is left out
    // and the next one read. True when the last row that decoded exists.
    bool readFromQuery(QSqlQuery &query) override;

    const std::vector<std::unique_ptr<PR_MaxAmptBlock>> &blocks() const { return m_blocks; }

private:
    std::vector<std::unique_ptr<PR_MaxAmptBlock>> m_blocks;
};
