/*
 * Steps the query itself and keeps one decoded block per readable row, in the query's order; a
 * second read appends, since nothing here empties the list.
 */
#include "recording/file/maxamptsegment.h"

#include "recording/file/pr_maxamptblock.h"

#include <QSqlQuery>

MaxAmptSegment::MaxAmptSegment() = default;
MaxAmptSegment::~MaxAmptSegment() = default;

bool MaxAmptSegment::readFromQuery(QSqlQuery &query)
{
    bool result = false;
    while (query.next()) {
        auto block = std::make_unique<PR_MaxAmptBlock>();
        if (block->readFromQuery(query)) {
            m_blocks.push_back(std::move(block));
            result = true;
        }
    }
    return result;
}
