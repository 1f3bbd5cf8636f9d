/*
 * Checks which addresses an opener accepts, and that the platform callback both receives the
 * address and decides the result. Accepted addresses are kept in a list and logged.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, OnlyPlainHttpsAddressesAreHandedOn) {
    // The scheme must be lower-case https, at least one character must follow it, and a space or
    // line break anywhere refuses the address.
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://loopvard.example/store", true},
        {"https://a", true},
        {"http://loopvard.example/", false},
        {"HTTPS://loopvard.example/", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {" https://lead.example/", false},
        {"https://a.example/ --flag", false},
        {"https://a.example/\nsecond", false},
        {"", false},
    };
    LoggedUrlOpener opener;
    LogCapture log;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(opener.OpenURL(c.address), c.opens) << c.address;
        if (c.opens) {
            expected.emplace_back(c.address);
        }
    }
    EXPECT_EQ(opener.opened(), expected);
    EXPECT_EQ(log.Count("Open URL: https://"), 2);
}

TEST(UrlOpenerTest, ThePlatformGetsTheAddressAndItsAnswerStands) {
    std::string handed;
    // Answers false for an acceptable address, so OpenURL must pass on the platform's answer and
    // not its own verdict.
    LoggedUrlOpener opener([&handed](const std::string& address) {
        handed = address;
        return false;
    });
    EXPECT_FALSE(opener.OpenURL("https://chat.example/invite"));
    EXPECT_EQ(handed, "https://chat.example/invite");
    NullUrlOpener none;
    EXPECT_FALSE(none.OpenURL("https://chat.example/invite"));
}

}  // namespace
}  // namespace engine
