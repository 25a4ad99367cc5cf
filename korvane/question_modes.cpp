/*
 * Turns a question mode into flags, writing only those the mode rules on; the others keep their
 * value, so of modes applied in turn the later wins where both write.
 */
#include "korvane/question_modes.h"

namespace korvane {

void applyQuestionMode(RunSettings& settings, QuestionMode mode) {
    switch (mode) {
        case QuestionMode::kAskEveryEntry:
            settings.ask = true;
            settings.skipQuestions = false;
            settings.skipAnswer = false;
            break;
        case QuestionMode::kAskIfDone:
            settings.skipQuestions = false;
            settings.skipAnswer = false;
            break;
        case QuestionMode::kBatchDone:
            // skipAnswer is the standing answer while questions are skipped: true batches a done
            // entry, false leaves it out.
            settings.skipQuestions = true;
            settings.skipAnswer = true;
            break;
        case QuestionMode::kLeaveOutDone:
            settings.skipQuestions = true;
            settings.skipAnswer = false;
            break;
        case QuestionMode::kBatchWithoutGif:
            settings.skipQuestions = true;
            settings.skipAnswer = false;
            settings.noGif = true;
            break;
    }
}

}  // namespace korvane
