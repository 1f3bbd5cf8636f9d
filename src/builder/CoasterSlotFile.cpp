/*
 * Maps slot numbers to files in the persistent data folder and moves coaster records between those
 * files and memory. Writing turns the record into a document, then bytes, then one atomic file
 * replacement. Reading runs the chain the other way and can stop at each stage, giving no record.
 */
#include "builder/CoasterSlotFile.h"

#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/serial/Reader.h"
#include "engine/serial/Writer.h"

namespace loopvard {

std::string CoasterSlotFile::SlotPath(int slotNumber) {
    return engine::Files::Combine(engine::Application::persistentDataPath(),
                                  "CoasterSave" + std::to_string(slotNumber) + ".save");
}

bool CoasterSlotFile::Exists(int slotNumber) {
    return engine::Files::Exists(SlotPath(slotNumber));
}

int CoasterSlotFile::CountSaved(int slotsAvailable) {
    int saved = 0;
    for (int n = 1; n <= slotsAvailable; ++n) {
        saved += Exists(n) ? 1 : 0;
    }
    return saved;
}

bool CoasterSlotFile::Write(int slotNumber, const CoasterSaveData& saved) {
    const engine::serial::WriteResult stream = engine::serial::Write(saved.ToDocument());
    // Encoding finishes before the disk is touched, so a record that cannot be encoded leaves the
    // old file alone.
    if (!stream.bytes) {
        engine::Log::Error("Coaster save failed: " + stream.error);
        return false;
    }
    engine::Files::CreateDirectory(engine::Application::persistentDataPath());
    return engine::Files::WriteAtomic(SlotPath(slotNumber), *stream.bytes);
}

std::optional<CoasterSaveData> CoasterSlotFile::Read(int slotNumber) {
    const std::string path = SlotPath(slotNumber);
    const auto bytes = engine::Files::ReadAllBytes(path);
    // A missing or empty file ends here quietly, without the warning given below for undecodable
    // ones.
    if (!bytes || bytes->empty()) {
        return std::nullopt;
    }
    std::string why;
    std::optional<CoasterSaveData> saved;
    try {
        const engine::serial::ReadResult stream = engine::serial::Read(*bytes);
        // The message has to outlive `stream`, which ends with the try block; FromDocument gets
        // the same string for its own reason.
        why = stream.error;
        if (stream.document) {
            saved = CoasterSaveData::FromDocument(*stream.document, why);
        }
    } catch (const std::exception& e) {
        // a hostile stream may ask for more memory than there is
        why = std::string("decoding failed: ") + e.what();
    }
    if (!saved) {
        engine::Log::Warning("Coaster slot " + path + " holds no coaster (" + why + ")");
    }
    return saved;
}

}  // namespace loopvard
