/*
 * Writes a level's layout to a text file as program statements that fill gameLevelData.
 * WriteLevelData empties the file and then appends a header, the depot with the first track, the
 * other track pieces, the scenery and a closing return. The text goes through Append, and a failed
 * write ends the run, leaving the blocks already written. The order of blocks matters, because the
 * statements build lists in which the first track has to come first and a lock refers to the entry
 * added last.
 */
#include "ride/LevelWriter.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace loopvard {

namespace {

using engine::Files;

constexpr int TRACK_DECIMALS = 1;
constexpr int SCENERY_DECIMALS = 2;

std::string N1(float v) {
    return LevelWriter::Number(v, TRACK_DECIMALS);
}

std::string N2(float v) {
    return LevelWriter::Number(v, SCENERY_DECIMALS);
}

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Searching backwards from position 0 can match only at the start, so the rest of the name is not
// scanned.
bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.rfind(prefix, 0) == 0;
}

float Yaw(const engine::Transform* t) {
    return t->eulerAngles().y;
}

// One block appended in one write; a failure is logged once and ends the write.
bool Append(const std::string& path, const std::string& block) {
    if (Files::AppendAllText(path, block)) {
        return true;
    }
    engine::Log::Warning("LevelWriter could not write " + path);
    return false;
}

// The first track's position is not read from the scene: the statements derive it from the depot,
// 0.5 higher. Only its yaw is passed in, and its type is fixed as StraightFlat.
std::string DepotBlock(engine::Vector3 depot, float depotYaw, float stationYaw) {
    return "//depot and first track\n"
           "gameLevelData.depotCoordinates = new Vector3(" +
           N1(depot.x) + "f, " + N1(depot.y) + "f, " + N1(depot.z) +
           "f);\n"
           "gameLevelData.depotRotation = " +
           N1(depotYaw) +
           "f;\n"
           "startTrackLocation = gameLevelData.depotCoordinates;\n"
           "startTrackLocation.y += 0.5f; //raised above ground of depot\n"
           "gameLevelData.trackType.Add(\"StraightFlat\");\n"
           "gameLevelData.trackCoordinates.Add(startTrackLocation);\n"
           "gameLevelData.trackRotations.Add(" +
           N1(stationYaw) +
           "f);\n"
           "//remaining track pieces\n";
}

// The height is written as 0.00 whatever the item's own y is.
std::string SceneryBlock(const engine::Transform* item) {
    const engine::Vector3 at = item->position();
    return "//nature\n"
           "gameLevelData.natureType.Add(\"" +
           LevelWriter::SceneryType(item->gameObject()->name()) +
           "\");\n"
           "gameLevelData.natureCoordinates.Add(new Vector3(" +
           N2(at.x) + "f, 0.00f, " + N2(at.z) +
           "f));\n"
           "gameLevelData.natureRotations.Add(" +
           N2(Yaw(item)) + "f);\n";
}

}  // namespace

// Formats through whole numbers, so the decimal mark is a point in any locale. decimals has to be
// at least 1: the fraction has one digit or more, and with 0 the padding length would wrap round.
// The scaled value has to fit 64 bits.
std::string LevelWriter::Number(float value, int decimals) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    // std::round rounds halves away from zero.
    const auto scaled = static_cast<std::int64_t>(
        std::round(static_cast<double>(value) * static_cast<double>(scale)));
    const std::int64_t magnitude = scaled < 0 ? -scaled : scaled;
    std::string fraction = std::to_string(magnitude % scale);
    // Puts back leading zeros: 3.05 with two decimals is 305, whose remainder 5 becomes 05.
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    // The sign is written apart because the whole part can be zero: -0.25 with one decimal rounds
    // to -3 tenths and gives -0.3. A value that rounds to zero, such as -0.04, gives 0.0 without a
    // minus.
    return (scaled < 0 ? "-" : "") + std::to_string(magnitude / scale) + "." + fraction;
}

// Matches the part anywhere in the name, so additions before or after it do no harm. An unknown
// name gives an empty type, and AddTrackPiece still writes the block with it.
std::string LevelWriter::PieceType(const std::string& objectName) {
    static constexpr std::pair<std::string_view, std::string_view> TYPES[] = {
        {"StraightFlatTrackContainer", "StraightFlat"},
        {"TurnFlatTrackContainer", "TurnFlat"},
        {"Hill1mTrackContainer", "Hill1m"},
        {"Hill2mTrackContainer", "Hill2m"},
        {"Hill3mTrackContainer", "Hill3m"},
        {"Hill4mTrackContainer", "Hill4m"},
    };
    for (const auto& [part, type] : TYPES) {
        if (Contains(objectName, part)) {
            return std::string(type);
        }
    }
    return "";
}

// Unlike PieceType this matches only the start of the name: Trees01 with a number behind it still
// gives Tree01.
std::string LevelWriter::SceneryType(const std::string& objectName) {
    static constexpr std::pair<std::string_view, std::string_view> TYPES[] = {
        {"Trees01", "Tree01"},
        {"Trees02", "Tree02"},
        {"Trees03", "Tree03"},
        {"RockGroup01", "Rock01"},
        {"RockGroup02", "Rock02"},
        {"TunnelVerticalContainer", "TunnelVerticalContainer"},
        {"TunnelStraightHorizontal", "TunnelStraightHorizontal"},
        {"TurnTunnel01", "TurnTunnel01"},
        {"TurnTunnel02", "TurnTunnel02"},
        {"TurnTunnel03", "TurnTunnel03"},
        {"TurnTunnel04", "TurnTunnel04"},
    };
    for (const auto& [prefix, type] : TYPES) {
        if (StartsWith(objectName, prefix)) {
            return std::string(type);
        }
    }
    return "";
}

// Builds the whole block first and appends it in one write. Position and yaw are the world values,
// so the same code serves a nested piece.
bool LevelWriter::AddTrackPiece(engine::Transform* trackPiece, const std::string& pathToWrite) {
    const std::string& name = trackPiece->gameObject()->name();
    const engine::Vector3 at = trackPiece->position();
    std::string block =
        "//piece\n"
        "gameLevelData.trackType.Add(\"" +
        PieceType(name) +
        "\");\n"
        "gameLevelData.trackCoordinates.Add(new Vector3(" +
        N1(at.x) + "f, " + N1(at.y) + "f, " + N1(at.z) +
        "f));\n"
        "gameLevelData.trackRotations.Add(" +
        N1(Yaw(trackPiece)) + "f);\n";
    // The lock is written as the index of the newest entry, so this line has to follow the one
    // that adds the track type, with no other piece in between.
    if (Contains(name, "LOCK")) {
        block += "gameLevelData.lockedTracks.Add(gameLevelData.trackType.Count - 1);\n";
    }
    return Append(pathToWrite, block);
}

void LevelWriter::WriteLevelData(engine::Transform* sceneTransform) {
    const std::string& folder = engine::Application::dataPath();
    // Nothing else makes the data folder.
    if (!Files::DirectoryExists(folder) && !Files::CreateDirectory(folder)) {
        engine::Log::Warning("LevelWriter could not make the folder " + folder);
        return;
    }
    const std::string path = Files::Combine(folder, FILE_NAME);
    // Writing an empty text drops what an earlier run left, since everything after this only
    // appends. It happens before the scene is checked, so a null scene leaves an empty file.
    if (!Files::WriteAllText(path, "")) {
        engine::Log::Warning("LevelWriter could not write " + path);
        return;
    }
    if (sceneTransform == nullptr ||
        !Append(path, "Level Data\nCreated: " + engine::DateTime::Now().ToString() + "\n\n")) {
        return;
    }

    engine::Vector3 depot;
    float depotYaw = 0.0f;
    float stationYaw = 0.0f;
    // A pass of its own, because the depot block has to come before the pieces whatever the order
    // of the scene's children.
    for (engine::Transform* child : sceneTransform->children()) {
        const std::string& name = child->gameObject()->name();
        if (name == "DepotContainer") {
            depot = child->position();
            depotYaw = Yaw(child);
        } else if (name == "Track" && child->childCount() > 0) {
            stationYaw = Yaw(child->GetChild(0));
        }
    }
    if (!Append(path, DepotBlock(depot, depotYaw, stationYaw))) {
        return;
    }

    for (engine::Transform* child : sceneTransform->children()) {
        if (child->gameObject()->name() != "Track") {
            continue;
        }
        // Starts at 1, since child 0 is the first track that DepotBlock has already written.
        for (int i = 1; i < child->childCount(); ++i) {
            engine::Transform* piece = child->GetChild(i);
            if (!AddTrackPiece(piece, path)) {
                return;
            }
            // A nested crossing piece becomes an entry of its own right after its holder; other
            // children are left out.
            for (engine::Transform* nested : piece->children()) {
                if (StartsWith(nested->gameObject()->name(), "StraightFlatTrackContainer") &&
                    !AddTrackPiece(nested, path)) {
                    return;
                }
            }
        }
    }

    for (engine::Transform* child : sceneTransform->children()) {
        if (child->gameObject()->name() != "TrackNature") {
            continue;
        }
        for (engine::Transform* item : child->children()) {
            if (!Append(path, SceneryBlock(item))) {
                return;
            }
        }
    }
    // Nothing follows this write, so its result is not needed; Append has logged a failure.
    Append(path, "//return data\nreturn gameLevelData;");
}

}  // namespace loopvard
