/*
 * Renders a parsed level file as C++ source text. The first pass over the levels writes the
 * constant arrays each level needs, the second writes one kLevels row per level that refers to
 * them by name, and an accessor function returning a span closes the text. Both passes must agree
 * on the names and on which lists are empty, or the generated source would not compile.
 */
#include "LevelSource.h"

#include <sstream>

namespace leveldesign {

namespace {

std::string Float(double value) {
    std::string text = FormatNumber(value);
    // FormatNumber drops trailing zeros, so 3 comes as "3", and "3f" is no C++ literal; this makes
    // it "3.0f", while 0.3 becomes "0.3f".
    if (text.find('.') == std::string::npos) text += ".0";
    return text + "f";
}

std::string Vector(double x, double y, double z) {
    return std::string("{") + Float(x) + ", " + Float(y) + ", " + Float(z) + "}";
}

}  // namespace

std::string WriteTableSource(const LevelFile& file, const std::string& table) {
    std::ostringstream out;
    out << "// Generated from the level file by loopvard_levelgen; edit the level file.\n"
        << "#include \"catalogue/StoredLevel.h\"\n\n"
        << "namespace loopvard::catalogue {\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const TextLevel& l = file.levels[i];
        // C++ has no zero-length arrays, so an empty list gets no array here and the level's row
        // below says {} instead.
        if (!l.pieces.empty()) {
            out << "constexpr StoredPiece kPieces" << i << "[] = {\n";
            for (const TextPiece& p : l.pieces) {
                out << "    {\"" << p.kind << "\", " << Vector(p.x, p.y, p.z) << ", "
                    << Float(p.turn) << "},\n";
            }
            out << "};\n";
        }
        if (!l.scenery.empty()) {
            out << "constexpr StoredScenery kScenery" << i << "[] = {\n";
            for (const TextScenery& s : l.scenery) {
                out << "    {\"" << s.kind << "\", " << Vector(s.x, s.y, s.z) << ", "
                    << Float(s.turn) << "},\n";
            }
            out << "};\n";
        }
        for (const auto& [name, list] : {std::pair{"kLocked", &l.locked}, {"kSpawn", &l.spawn}}) {
            if (list->empty()) continue;
            out << "constexpr std::int32_t " << name << i << "[] = {";
            for (std::size_t k = 0; k < list->size(); ++k) {
                out << (k ? ", " : "") << (*list)[k];
            }
            out << "};\n";
        }
        out << "\n";
    }
    out << "constexpr StoredLevel kLevels[] = {\n";
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const TextLevel& l = file.levels[i];
        // The suffix is the position in the file, not the level number, since a level's default
        // and alternative layouts share that number.
        const std::string n = std::to_string(i);
        out << "    {" << l.level << ", "
            << (l.layout == "default" ? "Layout::Default" : "Layout::Alternative") << ", "
            << Vector(l.depotX, l.depotY, l.depotZ) << ", " << Float(l.depotTurn) << ", "
            << l.budget << ", \"" << l.levelType << "\", "
            << (l.pieces.empty() ? "{}" : std::string("kPieces") + n) << ", "
            << (l.scenery.empty() ? "{}" : std::string("kScenery") + n) << ", "
            << (l.sceneryTurns ? "true" : "false") << ", "
            << (l.locked.empty() ? "{}" : std::string("kLocked") + n) << ", "
            << (l.spawn.empty() ? "{}" : std::string("kSpawn") + n) << "},\n";
    }
    if (file.levels.empty()) {
        out << "    {},\n";  // no zero-length arrays; the empty entry carries level 0
    }
    // With no levels, .first(0) cuts the one filler entry off the span, so callers see an empty
    // table.
    out << "};\n\n}  // namespace\n\n"
        << "std::span<const StoredLevel> " << table << "Levels() {\n"
        << "    return std::span<const StoredLevel>(kLevels)"
        << (file.levels.empty() ? ".first(0)" : "") << ";\n}\n\n"
        << "}  // namespace loopvard::catalogue\n";
    return out.str();
}

}  // namespace leveldesign
