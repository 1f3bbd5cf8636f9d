/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them in a JSON
 * file. The constructor loads that file, and later changes pass through Changed, which saves the
 * whole schedule at once or, between HoldWrites and WriteHeld, only marks it as unsaved. Reading
 * is tolerant: a bad entry is dropped and the rest still loads. Load and both forms of
 * SendNotification keep ids unique within the schedule. No method here takes a lock, so calls must
 * not overlap between threads.
 */
#include "engine/services/FileLocalNotifications.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// An absent member, one that is not an integer and one too large for int all give nothing. The
// range is checked before the cast, which could otherwise change the value.
std::optional<int> IntMember(const JsonValue& node, std::string_view name) {
    const JsonValue* member = node.Find(name);
    const auto value = member != nullptr ? member->integer() : std::nullopt;
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// An empty string counts as present; only an absent or non-text member gives nothing.
std::optional<std::string> TextMember(const JsonValue& node, std::string_view name) {
    const JsonValue* member = node.Find(name);
    if (member == nullptr || member->string() == nullptr) {
        return std::nullopt;
    }
    return *member->string();
}

std::optional<Color32> ColorMember(const JsonValue& node) {
    const JsonValue* member = node.Find("color");
    const JsonValue::Array* channels = member != nullptr ? member->array() : nullptr;
    // Exactly four channels are needed, in the order red, green, blue, alpha that ScheduledJson
    // writes.
    if (channels == nullptr || channels->size() != 4) {
        return std::nullopt;
    }
    std::uint8_t rgba[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = (*channels)[i].integer();
        // Checked before narrowing, since 256 would otherwise turn into 0.
        if (!value || *value < 0 || *value > 255) {
            return std::nullopt;
        }
        rgba[i] = static_cast<std::uint8_t>(*value);
    }
    return Color32(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// All four members are required, under the same keys that ChannelJson writes.
std::optional<NotificationChannel> ReadChannel(const JsonValue& node) {
    auto id = TextMember(node, "id");
    auto name = TextMember(node, "name");
    auto description = TextMember(node, "description");
    auto importance = IntMember(node, "importance");
    if (!id || !name || !description || !importance) {
        return std::nullopt;
    }
    return NotificationChannel{*id, *name, *description, *importance};
}

std::optional<FileLocalNotifications::Scheduled> ReadScheduled(const JsonValue& node) {
    auto id = IntMember(node, "id");
    auto channel = TextMember(node, "channel");
    auto title = TextMember(node, "title");
    auto text = TextMember(node, "text");
    auto color = ColorMember(node);
    const JsonValue* ticksNode = node.Find("fireTimeTicks");
    // A missing or unreadable time reads as -1, which the range check refuses.
    const std::int64_t ticks = ticksNode != nullptr ? ticksNode->integer().value_or(-1) : -1;
    auto smallIcon = TextMember(node, "smallIcon");
    auto largeIcon = TextMember(node, "largeIcon");
    // One bad member rejects the whole entry. The tick bounds are tested before a DateTime is
    // built from them.
    if (!id || !channel || !title || !text || !color || ticks < 0 || ticks > DateTime::MaxTicks ||
        !smallIcon || !largeIcon) {
        return std::nullopt;
    }
    // The file stores ticks without a time kind, so they are read back as local time.
    return FileLocalNotifications::Scheduled{
        *id, *channel,
        Notification{*title, *text, *color, DateTime(ticks, DateTimeKind::Local), *smallIcon,
                     *largeIcon}};
}

// The id after `id`; past the largest int the count starts again at 1 (the
// next id comes from the file, so it may stand anywhere).
int Following(int id) {
    return id == std::numeric_limits<int>::max() ? 1 : id + 1;
}

JsonValue ChannelJson(const NotificationChannel& channel) {
    JsonValue out = JsonValue::MakeObject();
    out.Set("id", channel.id);
    out.Set("name", channel.name);
    out.Set("description", channel.description);
    out.Set("importance", channel.importance);
    return out;
}

JsonValue ScheduledJson(const FileLocalNotifications::Scheduled& entry) {
    const Notification& n = entry.notification;
    JsonValue color = JsonValue::MakeArray();
    for (int channel : {n.color.r, n.color.g, n.color.b, n.color.a}) {
        color.Push(channel);
    }
    JsonValue out = JsonValue::MakeObject();
    out.Set("id", entry.id);
    out.Set("channel", entry.channelId);
    out.Set("title", n.title);
    out.Set("text", n.text);
    out.Set("color", std::move(color));
    // For people reading the file: ReadScheduled takes the time from fireTimeTicks alone, so
    // editing this text changes nothing.
    out.Set("fireTime", n.fireTime.ToString());
    out.Set("fireTimeTicks", n.fireTime.Ticks());
    out.Set("smallIcon", n.smallIcon);
    out.Set("largeIcon", n.largeIcon);
    return out;
}

}  // namespace

FileLocalNotifications::FileLocalNotifications(const std::string& dataFolder)
    : path_(Files::Combine(dataFolder, kFileName)) {
    Load();
}

// Saves changes still held when the object goes away without a call to WriteHeld.
FileLocalNotifications::~FileLocalNotifications() {
    if (unwritten_) {
        Save();
    }
}

// Holds do not nest: a single WriteHeld ends them, however often this was called.
void FileLocalNotifications::HoldWrites() {
    holding_ = true;
}

// Many held changes cost one save, and a hold without changes costs none.
void FileLocalNotifications::WriteHeld() {
    holding_ = false;
    if (unwritten_) {
        unwritten_ = false;
        Save();
    }
}

void FileLocalNotifications::Changed() {
    if (holding_) {
        unwritten_ = true;
    } else {
        Save();
    }
}

// The pointer leads into scheduled_, so use it before that list changes again.
const FileLocalNotifications::Scheduled* FileLocalNotifications::Find(int id) const {
    auto it = std::find_if(scheduled_.begin(), scheduled_.end(),
                           [id](const Scheduled& entry) { return entry.id == id; });
    return it == scheduled_.end() ? nullptr : &*it;
}

void FileLocalNotifications::Load() {
    // A missing file is the normal first start and gives no warning.
    if (!Files::Exists(path_)) {
        return;
    }
    const auto text = Files::ReadAllText(path_);
    // A failed read and invalid JSON end the same way, with an empty schedule. The file stays as
    // it is until the next save replaces it.
    const auto document = text ? ParseJson(*text) : std::nullopt;
    if (!document || document->object() == nullptr) {
        Log::Warning(path_ + " is not a notification schedule; starting an empty one");
        return;
    }
    if (auto next = IntMember(*document, "nextId")) {
        // Automatic ids start at 1 or above, so 0 or -5 in the file becomes 1. The number may
        // already be in use; SendNotification steps past that.
        nextAutomaticId_ = std::max(1, *next);
    }
    if (const JsonValue* list = document->Find("channels"); list && list->array()) {
        for (const JsonValue& node : *list->array()) {
            if (auto channel = ReadChannel(node)) {
                channels_.push_back(std::move(*channel));
            }
        }
    }
    if (const JsonValue* list = document->Find("notifications"); list && list->array()) {
        for (const JsonValue& node : *list->array()) {
            auto entry = ReadScheduled(node);
            // The first entry with an id wins; a later one with the same id is skipped with the
            // same warning as an unreadable one.
            if (entry && Find(entry->id) == nullptr) {
                scheduled_.push_back(std::move(*entry));
            } else {
                Log::Warning(path_ + ": skipping an unreadable notification");
            }
        }
    }
}

// Rewrites the whole file from memory, so entries that Load skipped disappear from it at the first
// save.
void FileLocalNotifications::Save() const {
    JsonValue channels = JsonValue::MakeArray();
    for (const auto& channel : channels_) {
        channels.Push(ChannelJson(channel));
    }
    JsonValue notifications = JsonValue::MakeArray();
    for (const auto& entry : scheduled_) {
        notifications.Push(ScheduledJson(entry));
    }
    JsonValue document = JsonValue::MakeObject();
    document.Set("nextId", nextAutomaticId_);
    document.Set("channels", std::move(channels));
    document.Set("notifications", std::move(notifications));
    Files::WriteAtomic(path_, document.ToString() + "\n");
}

void FileLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    // A known id is overwritten in place and keeps its position in the list.
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Changed();
}

int FileLocalNotifications::SendNotification(const Notification& notification,
                                             std::string_view channelId) {
    // Ids chosen by callers, the file or a wrapped count may already occupy the next number. With
    // the count at 5 and ids 5 and 6 scheduled, this sends as 7 and leaves the count at 8.
    while (Find(nextAutomaticId_) != nullptr) {
        nextAutomaticId_ = Following(nextAutomaticId_);
    }
    const int id = nextAutomaticId_;
    // Moved on before the call below, because that call may save the file and the stored nextId
    // should already be past this id.
    nextAutomaticId_ = Following(id);
    SendNotification(notification, channelId, id);
    return id;
}

void FileLocalNotifications::SendNotification(const Notification& notification,
                                              std::string_view channelId, int id) {
    // Sending under an id already scheduled replaces that entry. The new one goes to the end, and
    // both steps share one save.
    std::erase_if(scheduled_, [id](const Scheduled& entry) { return entry.id == id; });
    scheduled_.push_back(Scheduled{id, std::string(channelId), notification});
    Changed();
    Log::Info("Notification " + std::to_string(id) + " on \"" + std::string(channelId) +
              "\" scheduled for " + notification.fireTime.ToString() + ": " + notification.title);
}

void FileLocalNotifications::CancelNotification(int id) {
    // An unknown id changes nothing, so there is no save and no log line.
    if (std::erase_if(scheduled_, [id](const Scheduled& entry) { return entry.id == id; }) == 0) {
        return;
    }
    Changed();
    Log::Info("Notification " + std::to_string(id) + " cancelled");
}

}  // namespace engine
