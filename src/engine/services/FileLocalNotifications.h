#pragma once

#include <string>
#include <vector>

#include "engine/services/LocalNotifications.h"

namespace engine {

// Desktop form of local notifications: the schedule is kept in
// "notifications.json" in the data folder, rewritten whole after every
// change, and every change is logged. A schedule left by an earlier run is
// read back, as the phone keeps its schedule between runs.
class FileLocalNotifications final : public LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    struct Scheduled {
        int id = 0;
        std::string channelId;
        Notification notification;
    };

    explicit FileLocalNotifications(const std::string& dataFolder);

    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(const Notification& notification, std::string_view channelId) override;
    void SendNotification(const Notification& notification, std::string_view channelId,
                          int id) override;
    void CancelNotification(int id) override;

    const std::string& path() const { return path_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // In the order they were scheduled.
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    const Scheduled* Find(int id) const;

private:
    void Load();
    void Save() const;

    std::string path_;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    int nextAutomaticId_ = 1;
};

}  // namespace engine
