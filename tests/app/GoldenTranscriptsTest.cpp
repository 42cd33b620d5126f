// The English window gives the transcripts it gave when they were recorded, with a
// decimal point whatever the locale of the run.
#include "GoldenTranscripts.h"
#include "ScopedUserSeparator.h"

namespace {

TEST(GoldenTranscripts, EnglishWindowAsRecorded) {
    const ScopedUserSeparator point('.');
    golden::ExpectTranscriptsAsRecorded(GOLDEN_WINDOW_DIR "/transcripts-en.txt", "English");
}

}  // namespace
