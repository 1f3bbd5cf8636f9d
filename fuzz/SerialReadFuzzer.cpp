// Feeds arbitrary bytes to the stream reader. Whatever it accepts must also be
// viewable as a record and writable again, and the rewrite must read back.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/serial/Reader.h"
#include "engine/serial/Record.h"
#include "engine/serial/Writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace engine::serial;
    const ReadResult read = Read(std::span(data, size));
    if (!read.document) {
        return 0;
    }
    RecordView view(*read.document, read.document->root);
    view.int32("gameDataRevision");
    view.string("lastCarUsed");
    view.booleanArray("mediumLevelsUnlockedArray");
    view.dateTimeArray("last3PlayTimes");
    view.int32List("worldUnlockMessageShown");
    view.stringList("unlockedCoasterCars");
    view.int32GridList("seaSideLevelStars");

    const WriteResult written = Write(*read.document);
    if (written.bytes && !Read(*written.bytes).document) {
        std::abort();  // we wrote something we cannot read
    }
    return 0;
}
