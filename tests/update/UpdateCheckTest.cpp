/*
 * Exercises the asynchronous update check end to end. startUpdateCheck fetches the release list
 * from a LoopbackHttpServer, and its answer reaches a RecordingUpdateUi as a dialog plus a result
 * callback. Tests pump the JUCE message loop until the expected number of dialogs arrive, then
 * invoke the recorded callbacks to see which pages would open. The routes cover a newer tag, a
 * current tag, an unusual tag, an HTTP error, a non-array reply, a server that never answers, and
 * a closed port.
 */
#include "update/UpdateCheck.h"
#include "update/LoopbackHttpServer.h"
#include "update/RecordingUpdateUi.h"

#include <gtest/gtest.h>

namespace
{
const UpdateCheckRequest request { "chords-v", "Dorvan Chord Randomizer", "0.5.0" };

/** Runs the message loop until the check has posted its answer. The bound only keeps a broken
    build from hanging the test run; it is far above any expected duration. */
void pumpUntilDialogsShown (const RecordingUpdateUi& ui, size_t count = 1)
{
    // 1200 rounds of 50 ms give at most 60 seconds.
    for (int i = 0; i < 1200 && ui.dialogs.size() < count; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
} // namespace

TEST (PresentUpdateDialog, OpensTheAddressOnlyForTheFirstButton)
{
    const auto ui = std::make_shared<RecordingUpdateUi>();
    presentUpdateDialog ({ "Update Available",
                           "m",
                           { "Get It", "Later" },
                           juce::MessageBoxIconType::InfoIcon,
                           "https://web.example.test/a" },
                         ui);
    presentUpdateDialog (
        { "Check for Updates", "m", { "OK" }, juce::MessageBoxIconType::InfoIcon, {} }, ui);
    ASSERT_EQ (ui->results.size(), 2u);

    // Here a result of 1 stands for the first button, so 0 on the update dialog, and 1 on a dialog
    // with no address, must open nothing.
    ui->results[0](0);
    ui->results[1](1);
    EXPECT_TRUE (ui->opened.isEmpty());

    ui->results[0](1);
    EXPECT_EQ (ui->opened.joinIntoString ("|"), juce::String ("https://web.example.test/a"));
}

TEST (UpdateCheck, AnswersFromALoopbackServer)
{
    const juce::String releases = R"([{"tag_name":"v1.0.0"},{"tag_name":"chords-vnext"},)"
                                  R"({"tag_name":"chords-v0.9.9"},{"tag_name":"chords-v0.10.0"}])";

    // Each route prefix is matched against paths such as /list/repos/..., because the case's
    // apiPath becomes the API base.
    LoopbackHttpServer server ({
        { "/list/", 200, releases },
        { "/current/", 200, R"([{"tag_name":"chords-v0.5"}])" },
        { "/odd/", 200, R"([{"tag_name":"chords-v0.6.0/../../x?y#z w"}])" },
        { "/error/", 500, R"([{"tag_name":"chords-v9.0.0"}])" },
        { "/object/", 200, R"({"message":"Not Found"})" },
        { "/silent/", 200, {}, true },
    });

    const juce::String web = "https://web.example.test";
    const juce::String releasesPage = web + "/quillmoss/Dorvan/releases";

    // The tag appears raw in the message but percent-encoded in the launched address. Failures of
    // every kind share one dialog, which opens the releases page.
    const struct
    {
        const char* apiPath;
        const char* title;
        const char* message;
        const char* firstButton;
        juce::String launched;
    } cases[] = {
        { "/list", "Update Available",
          "Dorvan Chord Randomizer 0.10.0 is available (you have 0.5.0).", "Get It",
          releasesPage + "/tag/chords-v0.10.0" },
        { "/current",
          "Check for Updates",
          "You're up to date. Dorvan Chord Randomizer 0.5.0.",
          "OK",
          {} },
        { "/odd", "Update Available",
          "Dorvan Chord Randomizer 0.6.0/../../x?y#z w is available (you have 0.5.0).", "Get It",
          releasesPage + "/tag/chords-v0.6.0%2F..%2F..%2Fx%3Fy%23z%20w" },
        { "/error", "Check for Updates", "Couldn't reach GitHub. Open the releases page instead?",
          "Open", releasesPage },
        { "/object", "Check for Updates", "Couldn't reach GitHub. Open the releases page instead?",
          "Open", releasesPage },
        { "/silent", "Check for Updates", "Couldn't reach GitHub. Open the releases page instead?",
          "Open", releasesPage },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.apiPath);
        // A 1000 ms timeout keeps the silent route, which never replies, from stalling the loop
        // for long.
        const UpdateCheckSettings settings { server.address (c.apiPath), web, 1000 };
        const auto ui = std::make_shared<RecordingUpdateUi>();

        startUpdateCheck (request, settings, ui);
        pumpUntilDialogsShown (*ui);

        ASSERT_EQ (ui->dialogs.size(), 1u);
        EXPECT_EQ (ui->dialogs[0].title, juce::String (c.title));
        EXPECT_EQ (ui->dialogs[0].message, juce::String (c.message));
        EXPECT_EQ (ui->dialogs[0].buttons[0], juce::String (c.firstButton));
        EXPECT_TRUE (server.requestedTargets().contains (
            juce::String (c.apiPath) + "/repos/quillmoss/Dorvan/releases?per_page=30"));

        // This presses the first button; the up-to-date dialog opens nothing, so launched is empty
        // for /current.
        ui->results[0](1);
        EXPECT_EQ (ui->opened.joinIntoString ("|"), c.launched);
    }
}

TEST (UpdateCheck, ChecksStartedTogetherAnswerIndependently)
{
    // The root prefix matches every request, and the two recorded targets show that each check
    // sent its own request.
    LoopbackHttpServer server ({ { "/", 200, R"([{"tag_name":"chords-v0.6.0"}])" } });
    const UpdateCheckSettings settings { server.address ({}), "https://web.example.test", 1000 };
    const auto ui = std::make_shared<RecordingUpdateUi>();

    startUpdateCheck (request, settings, ui);
    startUpdateCheck (request, settings, ui);
    pumpUntilDialogsShown (*ui, 2);

    ASSERT_EQ (ui->dialogs.size(), 2u);
    EXPECT_EQ (ui->dialogs[0].message, ui->dialogs[1].message);
    EXPECT_EQ (server.requestedTargets().size(), 2);
}

TEST (UpdateCheck, UnreachableHostGivesTheFailureDialog)
{
    // Binding to port 0 and closing at once yields a port with no listener, so nothing answers the
    // check there.
    juce::StreamingSocket closedPort;
    closedPort.createListener (0, "127.0.0.1");
    const auto port = closedPort.getBoundPort();
    closedPort.close();

    const UpdateCheckSettings settings { "http://127.0.0.1:" + juce::String (port),
                                         "https://web.example.test", 1000 };
    const auto ui = std::make_shared<RecordingUpdateUi>();

    startUpdateCheck (request, settings, ui);
    pumpUntilDialogsShown (*ui);

    ASSERT_EQ (ui->dialogs.size(), 1u);
    EXPECT_EQ (ui->dialogs[0].buttons.joinIntoString ("|"), juce::String ("Open|Close"));
    EXPECT_EQ (ui->dialogs[0].icon, juce::MessageBoxIconType::WarningIcon);
}
