/*
 * Tells how a run stands, as counts, as text for the terminal and as an HTML page. outcomeOf is
 * the one judge of a record, and the counts, the failure lines and the page's status words all
 * rest on it. Nothing is remembered between calls: results are read from the store each time, so a
 * page written during the run shows the folders as they are at that moment. The counts come from
 * countRun and are handed to summaryText and writeReport, which print them unchanged but judge
 * each record again for its own line.
 */
#include "render/report.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/file_replacement.h"
#include "render/child_process.h"
#include "render/progress.h"
#include "render/show.h"

namespace fs = std::filesystem;

namespace render {

namespace {

constexpr const char* kReportName = "render-report.html";
constexpr const char* kSheetName = "render-sheet.png";

// Fit for text and for attributes in double quotes. The single quote passes unchanged, so an
// attribute filled from here must not be quoted with it.
std::string htmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// A file name as a relative address: every byte but letters, digits and
// "-._~" percent-encoded ("A#1.GIF" is no fragment, "C?X.GIF" no query).
std::string urlEncoded(const std::string& name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 127 too.
    for (unsigned char c : name) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (plain || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            // High half first: "#" is hex 23 and becomes "%23".
            encoded += kHex[c >> 4];
            encoded += kHex[c & 15];
        }
    }
    return encoded;
}

// The name a user finds in the batch file. A record without an entry is called by its picture; the
// others read as file and entry, such as "set.par/Spiral".
std::string entryOf(const JobRecord& record) {
    if (record.state == RecordState::WholeBatch)
        return record.entry + " (the whole batch file)";
    if (record.entry.empty())
        return record.picture;
    return record.parFile + "/" + record.entry;
}

// NotRun also covers a job that is rendering now; statusOf tells the two apart.
enum class Outcome { Skipped, Made, Failed, NotRun };

// What a record came to, by what is in the collection: a picture counts as
// made only while a whole GIF of it is there. While the run goes on
// (`live`), a job that started and has no result yet is still to come.
Outcome outcomeOf(const JobRecord& record, const JobResult& result, const JobStore& store,
                  bool live) {
    // The table decides before the result is looked at, so a result left in the folder of a
    // skipped record changes nothing.
    if (record.state == RecordState::Skipped || record.state == RecordState::Remark)
        return Outcome::Skipped;
    // Must come before the test of `present` below, which could otherwise call a job still
    // rendering failed.
    if (live && result.resultless)
        return Outcome::NotRun;
    // A record for the whole batch file is not tied to one picture to check, so its result alone
    // decides.
    bool there = record.state == RecordState::WholeBatch || store.pictureWhole(record);
    if (result.done && there)
        return Outcome::Made;
    // A job that ended well but whose picture was since deleted or cut short comes here too, and
    // its result makes it Failed.
    return result.present ? Outcome::Failed : Outcome::NotRun;
}

// Meant for records judged Failed: if the job itself was done, the picture check is what failed,
// and the result's message would not explain it.
std::string failureOf(const JobResult& result) {
    if (result.done)
        return "no whole picture in the folder";
    return "level " + std::to_string(result.level) + ": " + result.message;
}

// The status word and the reason of one record.
std::string statusOf(const JobRecord& record, const JobResult& result, const JobStore& store,
                     bool live) {
    // outcomeOf puts both kinds of skipping together, so their reasons are told apart here first.
    switch (record.state) {
        case RecordState::Skipped:
            return "skipped: already there";
        case RecordState::Remark:
            return "skipped: a remark in the batch file";
        default:
            break;
    }
    // writeReport picks a row's class by comparing these words, "made", "rendering" and a leading
    // "failed"; a change of wording here has to be made there as well.
    switch (outcomeOf(record, result, store, live)) {
        case Outcome::Made:
            return "made";
        case Outcome::NotRun:
            return live && result.resultless ? "rendering" : "not run yet";
        default:
            return "failed: " + failureOf(result);
    }
}

}  // namespace

// Each record adds to exactly one of made, failed, skipped and notRun, so these four sum to the
// table's size. madeThisRun is a part of made.
RunCounts countRun(const std::vector<JobRecord>& table, const JobStore& store, double runStart,
                   bool live) {
    RunCounts counts;
    for (const auto& record : table) {
        JobResult result = store.result(record.number);
        switch (outcomeOf(record, result, store, live)) {
            case Outcome::Skipped:
                ++counts.skipped;
                break;
            case Outcome::Made:
                ++counts.made;
                // `runStart` has to be on the same clock as the results' end times. A picture that
                // ended exactly at the start counts as this run's.
                if (result.ended >= runStart)
                    ++counts.madeThisRun;
                break;
            case Outcome::Failed:
                ++counts.failed;
                break;
            case Outcome::NotRun:
                ++counts.notRun;
                break;
        }
    }
    return counts;
}

std::string lackingText(const std::vector<JobRecord>& table) {
    std::string text;
    for (const auto& record : table) {
        // A remark is not rendered, so it cannot lack anything that matters; a picture skipped as
        // already there is still listed.
        if (!record.lacking.empty() && record.state != RecordState::Remark)
            text += "  " + record.picture + " (" + entryOf(record) + "): " + record.lacking + "\n";
    }
    return text.empty() ? "" : "Pictures that lack a file Fractint renders without:\n" + text;
}

// For the end of a run: records are judged with `live` false, so `counts` should be taken that way
// too, or the failure lines may not match the number above them.
std::string summaryText(const std::vector<JobRecord>& table, const JobStore& store,
                        const RunCounts& counts, double seconds) {
    std::string text = std::to_string(counts.made) + " made (" +
                       std::to_string(counts.madeThisRun) + " in this run), " +
                       std::to_string(counts.failed) + " failed, " +
                       std::to_string(counts.skipped) + " skipped";
    if (counts.notRun > 0)
        text += ", " + std::to_string(counts.notRun) + " not run";
    text += "\n";
    for (const auto& record : table) {
        JobResult result = store.result(record.number);
        // A record without a picture name, as a whole batch file may be, is called by its entry.
        if (outcomeOf(record, result, store, false) == Outcome::Failed)
            text += "  failed: " + (record.picture.empty() ? record.entry : record.picture) + " (" +
                    entryOf(record) + "): " + failureOf(result) + "\n";
    }
    text += lackingText(table);
    char rate[64];
    // Only this run's pictures are set against this run's time: 30 in 600 seconds give 180 an
    // hour. A time of zero gives 0 instead of a division by zero.
    std::snprintf(rate, sizeof rate, "%.0f",
                  seconds > 0 ? counts.madeThisRun * 3600.0 / seconds : 0.0);
    text += "Time " + duration(seconds) + ", " + rate + " pictures an hour\n";
    return text;
}

// The page prints `counts` as given while its rows are judged with `live` as the opposite of
// `finished`, so the counts must have been taken with the same setting for the two to agree.
fs::path writeReport(const fs::path& collection, const std::string& batchName,
                     const std::vector<JobRecord>& table, const JobStore& store,
                     const RunCounts& counts, const Progress& progress, bool finished) {
    std::vector<std::string> pictures;
    for (const auto& record : table) {
        // Names stay relative, because montage runs inside the collection and the page sits there
        // too.
        if (!record.picture.empty() && fs::exists(collection / record.picture))
            pictures.push_back(record.picture);
    }
    // The sheet is made once, at the end; while the run goes on the page
    // names none.
    bool sheet = false;
    // The old sheet goes first, so that finding one after montage proves that this call made it.
    // It also goes when montage is not installed, so no outdated sheet stays beside the new page.
    if (finished)
        fs::remove(collection / kSheetName);
    if (finished && !pictures.empty() && onPath("montage")) {
        // The label setting stands before the pictures because it applies to images read after it;
        // %f is the file's name.
        std::vector<std::string> montage{"montage", "-label", "%f"};
        montage.insert(montage.end(), pictures.begin(), pictures.end());
        // The sheet's name must stay last: montage takes its last argument as the output.
        for (const char* word :
             {"-tile", "8x", "-geometry", "128x128+4+4", "-background", "#dddddd", kSheetName})
            montage.push_back(word);
        // montage ends with 1 when it only missed a font for the labels: the
        // sheet is there all the same.
        runChild(montage, collection.string(), ChildOutput::Hidden);
        sheet = fs::exists(collection / kSheetName);
    }

    fs::path report = collection / kReportName;
    std::ostringstream page;
    // A page written during the run reloads every 20 seconds. The final one lacks that line, so an
    // open browser stops reloading once it has it.
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << (finished ? "" : "<meta http-equiv=\"refresh\" content=\"20\">\n")
         << "<title>Pictures of " << htmlEscaped(batchName) << "</title>\n<style>\n"
         << "body { font-family: sans-serif; margin: 1.5em; background: #f4f4f4; }\n"
         << "table { border-collapse: collapse; background: white; }\n"
         << "th, td { border: 1px solid #ccc; padding: 4px 8px; text-align: left; vertical-align: "
            "middle; }\n"
         << "img { width: 96px; height: auto; image-rendering: pixelated; display: block; }\n"
         << "img[data-state=missing] { display: none; }\n"
         << "tr.failed td.status { color: #a00; font-weight: bold; }\n"
         << "tr.made td.status { color: #070; }\n"
         << "tr.lacking td.status { color: #a60; }\n</style>\n</head>\n<body>\n"
         << "<h1>Pictures of " << htmlEscaped(batchName) << "</h1>\n<p id=\"counts\">"
         << counts.made << " made, " << counts.failed << " failed, " << counts.skipped
         << " skipped, " << counts.notRun << " not run.</p>\n<p id=\"progress\">"
         << (!finished                              ? "running"
             : progress.finished() < progress.total ? "stopped"
                                                    : "finished")
         << ": " << htmlEscaped(progressText(progress)) << ".</p>\n";
    if (sheet)
        page << "<p><a href=\"" << kSheetName << "\">Contact sheet</a></p>\n";
    page << "<table>\n<tr><th>Picture</th><th>Name</th><th>Entry</th>"
         << "<th>Parameters</th><th>Render time</th><th>Status</th></tr>\n";
    for (const auto& record : table) {
        JobResult result = store.result(record.number);
        std::string status = statusOf(record, result, store, !finished);
        // Chosen before the lacking file is added to the status, since "made" is matched as the
        // whole text.
        const char* rowClass = status == "made"               ? "made"
                               : status.starts_with("failed") ? "failed"
                               : status == "rendering"        ? "rendering"
                                                              : "other";
        // Compared as a string, not as a pointer. The row keeps both classes, and the lacking
        // colour wins because its style rule comes later.
        if (!record.lacking.empty() && rowClass == std::string("made"))
            rowClass = "made lacking";
        // A failed row keeps its reason alone.
        if (!record.lacking.empty() && !status.starts_with("failed"))
            status += " (" + record.lacking + ")";
        page << "<tr class=\"" << rowClass << "\"><td>";
        // Mere existence is asked here, less than outcomeOf asks, so a failed row can still show a
        // picture; one the browser cannot read is hidden by the page's style.
        bool picturePresent = !record.picture.empty() && fs::exists(collection / record.picture);
        if (picturePresent)
            // The page marks a picture the browser cannot show.
            page << "<img src=\"" << urlEncoded(record.picture) << "\" alt=\""
                 << htmlEscaped(record.picture) << "\" onload=\"this.dataset.state='loaded'\""
                 << " onerror=\"this.dataset.state='missing'\">";
        page << "</td><td>" << htmlEscaped(record.picture) << "</td><td>"
             << htmlEscaped(entryOf(record)) << "</td><td class=\"parameters\">"
             << (picturePresent ? htmlEscaped(pictureSummary(collection / record.picture)) : "")
             << "</td><td>" << (result.present ? duration(result.seconds) : "")
             << "</td><td class=\"status\">" << htmlEscaped(status) << "</td></tr>\n";
    }
    page << "</table>\n</body>\n</html>\n";
    // Whole or not at all: a browser may read it at any moment, and a full
    // disk keeps the page before.
    platform::replaceWhole(report.string(), page.str());
    return report;
}

}  // namespace render
