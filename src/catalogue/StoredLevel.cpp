/*
 * Scans the table in order; the first entry matching both level and layout wins, and the pointer
 * leads into the table.
 */
#include "catalogue/StoredLevel.h"

namespace loopvard::catalogue {

const StoredLevel* FindStoredLevel(std::span<const StoredLevel> table, int level, Layout layout) {
    for (const StoredLevel& entry : table) {
        if (entry.level == level && entry.layout == layout) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace loopvard::catalogue
