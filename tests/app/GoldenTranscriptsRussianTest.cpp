// The window under a Russian system language gives the transcripts it gave when they
// were recorded: its captions and reasons in Russian, its numbers with the locale's
// decimal comma.
#include "GoldenTranscripts.h"

namespace {

TEST(GoldenTranscripts, RussianWindowAsRecorded) {
    golden::ExpectTranscriptsAsRecorded(GOLDEN_WINDOW_DIR "/transcripts-ru.txt", "Russian");
}

}  // namespace
