/*
 * Loads and stores the install's settings, driven by one table that ties each JSON key to a struct
 * member, a default and a kind. Defaults, reading and writing all walk or search that table, so a
 * new setting needs a member and a row and no further code. ReadOrCreate yields a complete
 * settings object whatever state the file is in, and SetCurrent installs one for the run.
 */
#include "state/GameSettings.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace loopvard {

namespace {

// The member pointer lets one loop reach any text setting; httpsOnly marks those that must pass
// IsHttps before they are accepted.
struct TextSetting {
    std::string GameSettings::*field;
    std::string_view defaultValue;
    bool httpsOnly;
};
struct FlagSetting {
    bool GameSettings::*field;
    bool defaultValue;
};
struct SettingRow {
    std::string_view key;
    std::variant<TextSetting, FlagSetting> setting;
};

// Every setting with its default, in the order settings.json lists them.
const std::array kSettings = {
    SettingRow{"storeUrl",
               TextSetting{&GameSettings::storeUrl, "https://loopvard.example/store", true}},
    SettingRow{"chatInviteUrl",
               TextSetting{&GameSettings::chatInviteUrl, "https://loopvard.example/chat", true}},
    SettingRow{"privacyUrl",
               TextSetting{&GameSettings::privacyUrl, "https://loopvard.example/privacy", true}},
    SettingRow{"reviewRequestError", FlagSetting{&GameSettings::reviewRequestError, false}},
    SettingRow{"rewardedVideoAvailable", FlagSetting{&GameSettings::rewardedVideoAvailable, true}},
    SettingRow{"adAppKey", TextSetting{&GameSettings::adAppKey, "a41f0c93e", false}},
};

bool IsHttps(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    return address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme;
}

const SettingRow* FindRow(std::string_view key) {
    for (const SettingRow& row : kSettings) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// Applies one value of settings.json; false when it does not fit its key.
bool Apply(GameSettings& settings, const SettingRow& row, const engine::JsonValue& value) {
    if (const auto* text = std::get_if<TextSetting>(&row.setting)) {
        const std::string* given = value.string();
        // Tested before the assignment, so a refused value leaves the default in place.
        if (given == nullptr || (text->httpsOnly && !IsHttps(*given))) {
            return false;
        }
        settings.*(text->field) = *given;
        return true;
    }
    const auto& flag = std::get<FlagSetting>(row.setting);
    const bool* given = value.boolean();
    if (given == nullptr) {
        return false;
    }
    settings.*(flag.field) = *given;
    return true;
}

// Built from the defaults on the first call, so Current() has valid contents even before
// SetCurrent().
GameSettings& CurrentSettings() {
    static GameSettings current = GameSettings::Defaults();
    return current;
}

}  // namespace

GameSettings GameSettings::Defaults() {
    GameSettings settings;
    for (const SettingRow& row : kSettings) {
        if (const auto* text = std::get_if<TextSetting>(&row.setting)) {
            settings.*(text->field) = std::string(text->defaultValue);
        } else {
            const auto& flag = std::get<FlagSetting>(row.setting);
            settings.*(flag.field) = flag.defaultValue;
        }
    }
    return settings;
}

GameSettings GameSettings::FromJson(const engine::JsonValue& json) {
    // Starting from a full set means that keys the file leaves out need no handling.
    GameSettings settings = Defaults();
    const engine::JsonValue::Object* members = json.object();
    if (members == nullptr) {
        engine::Log::Warning("Settings: not an object; the defaults hold");
        return settings;
    }
    for (const auto& [key, value] : *members) {
        const SettingRow* row = FindRow(key);
        if (row == nullptr) {
            engine::Log::Warning("Settings: unknown key \"" + key + "\" ignored");
        } else if (!Apply(settings, *row, value)) {
            // Names the key but not the value, which keeps the ad key out of the log.
            engine::Log::Warning("Settings: \"" + key +
                                 "\" has an unusable value; its default holds");
        }
    }
    return settings;
}

engine::JsonValue GameSettings::ToJson() const {
    engine::JsonValue json = engine::JsonValue::MakeObject();
    for (const SettingRow& row : kSettings) {
        if (const auto* text = std::get_if<TextSetting>(&row.setting)) {
            json.Set(std::string(row.key), this->*(text->field));
        } else {
            json.Set(std::string(row.key), this->*(std::get<FlagSetting>(row.setting).field));
        }
    }
    return json;
}

GameSettings GameSettings::ReadOrCreate(const std::string& folder) {
    const std::string path = engine::Files::Combine(folder, kFileName);
    // Defaults are written only where nothing occupies the path, so a file with a typing error is
    // left for its owner to correct.
    if (!engine::Files::Occupied(path)) {
        GameSettings settings = Defaults();
        // Written pretty enough to edit by hand: one key a line.
        const engine::JsonValue json = settings.ToJson();
        // Needs no null check, since ToJson() starts from an object.
        const auto* members = json.object();
        std::string text = "{\n";
        for (std::size_t i = 0; i < members->size(); ++i) {
            const auto& [key, value] = (*members)[i];
            // The last member gets no comma, as JSON forbids a trailing one: six keys give five
            // commas.
            text += "  " + engine::JsonQuote(key) + ": " + value.ToString() +
                    (i + 1 < members->size() ? ",\n" : "\n");
        }
        text += "}\n";
        // A failed write costs only the file; the run goes on with the defaults.
        if (!engine::Files::WriteAtomic(path, text)) {
            engine::Log::Warning("Settings: cannot write " + path);
        }
        return settings;
    }
    const std::optional<std::string> text = engine::Files::ReadAllText(path);
    // A failed read and a failed parse both end as an empty value and share the warning below.
    const std::optional<engine::JsonValue> json =
        text ? engine::ParseJson(*text) : std::optional<engine::JsonValue>{};
    if (!json) {
        engine::Log::Warning("Settings: " + path + " is not JSON; the defaults hold");
        return Defaults();
    }
    return FromJson(*json);
}

const GameSettings& GameSettings::Current() {
    return CurrentSettings();
}

// Assigns into the one shared object, so references obtained earlier from Current() see the new
// values.
void GameSettings::SetCurrent(GameSettings settings) {
    CurrentSettings() = std::move(settings);
}

}  // namespace loopvard
