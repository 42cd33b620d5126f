// Faults of the projection library as the user meets them: stand-in libraries that lack
// an entry point, refuse a definition, fail a transform or give a point that is no
// number. For each, what the window shows, what the log and fields hold, and that the
// next press still runs.
#include "DefinitionLines.h"
#include "Proj4Internal.h"
#include "WindowTesting.h"
#include "classic_fake.h"

namespace {

// The log lines every press from WGS84 writes before its first result: the heading, a blank line,
// the echoed input, a blank line, the WGS84 definition, ">+to", the SK-42 definition and a blank
// line. Each fault below expects the log to stop exactly here, so the press ends before any result
// line.
const QString kWGS84 = QString::fromStdString(kWGS84Line);
const QString kSK42 = QString::fromStdString(kSK42Line);
const QStringList kUpToTheFirstBlock = {
    "########## From WGS84 ##########", "", "WGS84: 55.75; 37.62", "", kWGS84, ">+to", kSK42, ""};

// Each test starts and ends with no projection library loaded, so a library one test loads cannot
// answer the next; the WGS84 fields hold the Moscow point every press converts.
class FaultyLibrary : public ShownWindow {
  protected:
    void SetUp() override {
        ShownWindow::SetUp();
        UnloadProjLibrary();
        window.ui.edtLat->setText("55.75");
        window.ui.edtLon->setText("37.62");
    }
    void TearDown() override { UnloadProjLibrary(); }

    void PressFromWGS84() { QTest::mouseClick(window.ui.btn1, Qt::LeftButton); }
    // The four output fields of the SK-42 and plane groups; a press that meets a fault must leave
    // all of them empty.
    bool FieldsUntouched() const {
        return window.ui.edtsk42Lat->text().isEmpty() && window.ui.edtsk42Lon->text().isEmpty() &&
               window.ui.edtGKX->text().isEmpty() && window.ui.edtGKY->text().isEmpty();
    }
};

TEST_F(FaultyLibrary, EachMissingEntryPointIsShownNamingItOnEveryPress) {
    // Each fixture library lacks just the one named entry, so the box must name that entry and no
    // other.
    for (const char* entry : ProjEntryNames) {
        SCOPED_TRACE(entry);
        // Unloading first releases the file the previous entry's partly loaded library still
        // holds.
        UnloadProjLibrary();
        const std::string fixture =
            std::string(FIXTURE_DIR) + "/libclassic_without_" + entry + FIXTURE_LIBRARY_SUFFIX;
        ASSERT_FALSE(LoadProjLibrary(fixture, false));  // partly loaded: the file is held
        // Two presses prove the fault is reported again on the later press, not only on the first.
        for (int press = 0; press < 2; ++press) {
            ErrorBoxSeen box = PressAndAnswerErrorBox([&] { PressFromWGS84(); });
            ASSERT_TRUE(box.shown);
            EXPECT_TRUE(box.text.startsWith("System Error.  Code: ")) << box.text.toStdString();
            EXPECT_TRUE(box.text.endsWith(QString::fromStdString(MissingEntryText(entry) + ".")))
                << box.text.toStdString();
            EXPECT_EQ(LogLines(), kUpToTheFirstBlock);
            EXPECT_TRUE(FieldsUntouched());
        }
    }
}

TEST_F(FaultyLibrary, RefusedDefinitionEndsThePressSilently) {
    ASSERT_TRUE(LoadProjLibrary(FAKE_CLASSIC_PATH, true));
    // Both callables are reached through the loaded library's handle: one makes the library refuse
    // a definition, the other counts the objects it still holds.
    auto refuse = FAKE_CLASSIC_CONTROL(ProjLibHandle, fake_classic_refuse);
    auto live = FAKE_CLASSIC_CONTROL(ProjLibHandle, fake_classic_live_objects);
    refuse("+towgs84");
    // Standard error is captured to show that a refused definition writes nothing there, unlike a
    // failed transform below.
    testing::internal::CaptureStderr();
    ErrorBoxSeen box = PressAndAnswerErrorBox([&] { PressFromWGS84(); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(box.shown);
    EXPECT_EQ(LogLines(), kUpToTheFirstBlock);
    EXPECT_TRUE(FieldsUntouched());
    // No object is left alive even though the press ended early.
    EXPECT_EQ(live(), 0);

    // With the refusal undone the same press runs to its end: 17 log lines and the converted
    // latitude.
    FAKE_CLASSIC_CONTROL(ProjLibHandle, fake_classic_reset)();
    PressFromWGS84();
    EXPECT_EQ(LogLines().size(), 17);
    EXPECT_EQ(window.ui.edtsk42Lat->text(), "55.75000000");
    EXPECT_EQ(live(), 0);
}

TEST_F(FaultyLibrary, FailedTransformWritesItsTextToStandardErrorOnly) {
    ASSERT_TRUE(LoadProjLibrary(FAKE_CLASSIC_PATH, true));
    auto fail = FAKE_CLASSIC_CONTROL(ProjLibHandle, fake_classic_fail);
    auto reset = FAKE_CLASSIC_CONTROL(ProjLibHandle, fake_classic_reset);
    // Negative and positive codes alike must reach standard error as "fake failure <code>" and
    // show no box.
    for (int code : {-14, -20, 1}) {
        SCOPED_TRACE(code);
        fail("+datum=WGS84", "+towgs84", code);
        // Clearing the log makes each code's comparison hold this press's lines only.
        window.ui.mmoLog->clear();
        testing::internal::CaptureStderr();
        ErrorBoxSeen box = PressAndAnswerErrorBox([&] { PressFromWGS84(); });
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "fake failure " + std::to_string(code) + "\n");
        EXPECT_FALSE(box.shown);
        EXPECT_EQ(LogLines(), kUpToTheFirstBlock);
        EXPECT_TRUE(FieldsUntouched());
    }
    reset();
    PressFromWGS84();
    EXPECT_EQ(LogLines().size(), 17);
}

TEST_F(FaultyLibrary, SuccessWithAPointThatIsNoNumberCountsAsAFailure) {
    ASSERT_TRUE(LoadProjLibrary(FAKE_CLASSIC_PATH, true));
    // Code 0 lets the second transform report success while its point is no number: the SK-42 line
    // and the start of the plane block are logged, the plane fields stay empty and the zone stays
    // at 1.
    FAKE_CLASSIC_CONTROL(ProjLibHandle, fake_classic_fail)("+towgs84", "tmerc", 0);
    testing::internal::CaptureStderr();
    PressFromWGS84();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    QStringList expected = kUpToTheFirstBlock;
    expected << "SK42: 55.75000000; 37.62000000"
             << "" << kSK42 << ">+to" << QString::fromStdString(GKLine(7)) << "";
    EXPECT_EQ(LogLines(), expected);
    EXPECT_TRUE(window.ui.edtGKX->text().isEmpty());
    EXPECT_EQ(window.ui.cbbZone->currentIndex(), ZoneListIndex(1));

    FAKE_CLASSIC_CONTROL(ProjLibHandle, fake_classic_reset)();
    PressFromWGS84();
    // After the reset the plane transform succeeds and 37.62 selects zone 7.
    EXPECT_EQ(window.ui.cbbZone->currentIndex(), ZoneListIndex(7));
}

}  // namespace
