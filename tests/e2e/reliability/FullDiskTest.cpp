#include <algorithm>

#include "data/text/TextLocaliza.h"
#include "e2e/reliability/JourneyTest.h"
#include "e2e/reliability/SavedProgress.h"
#include "engine/storage/Files.h"
#include "engine/widgets/Text.h"

namespace {

// While it is full, the disk takes no byte and no sync, as a full disk does.
class FillableDisk : public Files::SystemCalls {
public:
    bool isFull = false;

    ssize_t Write(int file, std::string_view bytes) override {
        return isFull ? Refuse() : SystemCalls::Write(file, bytes);
    }
    int Sync(int file) override { return isFull ? Refuse() : SystemCalls::Sync(file); }

private:
    static int Refuse() {
        errno = ENOSPC;
        return -1;
    }
};

class FullDiskTest : public JourneyTest {
protected:
    FullDiskTest() { Files::UseForWrites(disk); }
    ~FullDiskTest() override {
        static Files::SystemCalls plain;
        Files::UseForWrites(plain);
    }

    // Counts the times that the notice comes into view.
    void Advance() override {
        Step();
        const std::string notice = TextLocaliza::GetLocalizaText("string_dialog_not_saved");
        const bool shows = std::ranges::any_of(Scene::FindAll<Text>(), [&](const Ref<Text>& text) {
            return text->object->ActiveInHierarchy() && text->GetText() == notice;
        });
        noticesShown += shows && !wasShown;
        wasShown = shows;
    }

    FillableDisk disk;
    int noticesShown = 0;
    bool wasShown = false;
};

// On a sound disk all that the game knows at the end of a frame is saved, so that is what the full one must keep.
TEST_F(FullDiskTest, MatchesPlayedOnAFullDiskAreKeptOnceItHasRoomAgain) {
    ASSERT_TRUE(StartOn(profileDir));
    LoadAllProgress();
    ASSERT_TRUE(GoHome());
    const SavedProgress before = CurrentProgress();

    disk.isFull = true;
    for (int match = 0; match < 2; ++match) {
        ASSERT_TRUE(PlayShortMatch());
        ASSERT_TRUE(GoHome());
    }
    const SavedProgress played = CurrentProgress();
    EXPECT_NE(played, before) << "the matches were booked";
    EXPECT_EQ(noticesShown, 1) << "the player is told, once";

    disk.isFull = false;
    ASSERT_TRUE(StartOn(profileDir));
    LoadAllProgress();
    EXPECT_EQ(CurrentProgress(), played);
}

}  // namespace
