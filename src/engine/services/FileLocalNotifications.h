#pragma once

#include <string>
#include <vector>

#include "engine/services/LocalNotifications.h"

namespace engine {

// Desktop form of local notifications: the schedule is kept in
// "notifications.json" in the data folder, rewritten whole after every
// change (once for all the changes made while writes are held, and at the
// latest when the schedule is closed), and every change is logged. A schedule left by an earlier
// run is read back, as the phone keeps its schedule between runs.
class FileLocalNotifications final : public LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    struct Scheduled {
        int id = 0;
        std::string channelId;
        Notification notification;
    };

    explicit FileLocalNotifications(const std::string& dataFolder);
    ~FileLocalNotifications() override;
    FileLocalNotifications(const FileLocalNotifications&) = delete;
    FileLocalNotifications& operator=(const FileLocalNotifications&) = delete;

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification, std::string_view channelId) override;
    void SendNotification(const Notification& notification, std::string_view channelId,
                          int id) override;
    void CancelNotification(int id) override;
    void HoldWrites() override;
    void WriteHeld() override;

    const std::string& path() const { return path_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // In the order they were scheduled.
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    const Scheduled* Find(int id) const;

private:
    void Load();
    void Changed();
    void Save() const;

    std::string path_;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    int nextAutomaticId_ = 1;
    bool holding_ = false;
    bool unwritten_ = false;
};

}  // namespace engine
