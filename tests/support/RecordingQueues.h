// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "paper/LayoutDevice.h"
#include "run/PrintQueues.h"

// Print queues that answer as told and record every call, so the job runner's CUPS paths
// can be followed without a scheduler. A submitted file is read while the call lasts, as
// libcups sends it before the runner removes it.
class RecordingQueues : public IPrintQueues {
public:
    // The answers.
    std::string defaultQueue = "office";
    Error defaultError;
    Error checkError;
    std::string checkWarning;
    std::string layoutMedia = "iso_a4_210x297mm"; // the media a found paper is named by
    Error layoutError;                            // the paper asked for was not found
    Error submitError;
    int jobId = 7;
    CupsJobEnd followEnd = CupsJobEnd::Completed;
    std::string followMessage;

    // What was asked, one line per call: "Check office", "Layout office A5", ...
    std::vector<std::string> calls;
    // The last submission.
    std::string submittedPath;
    std::string submittedBytes;
    CupsJobOptions submittedOptions;
    std::chrono::milliseconds followLimit{-1};

    Error DefaultQueue(std::string& queue) override {
        calls.emplace_back("DefaultQueue");
        queue = defaultError.Failed() ? std::string() : defaultQueue;
        return defaultError;
    }
    Error Check(const std::string& queue, std::string* warning) override {
        calls.push_back("Check " + queue);
        if (warning)
            *warning = checkWarning;
        return checkError;
    }
    LayoutChoice Layout(const std::string& queue, const std::string& media, const JobPaper& standIn,
                        bool landscape) override {
        calls.push_back("Layout " + queue + " " + media);
        LayoutChoice choice;
        choice.device = PdfStandInDevice(standIn, landscape);
        choice.media = layoutMedia;
        choice.error = layoutError;
        return choice;
    }
    std::string DefaultOption(const std::string& queue, const char* name) override {
        calls.push_back("DefaultOption " + queue + " " + name);
        return {};
    }
    Error Submit(const std::string& queue, const std::string& pdfPath,
                 const CupsJobOptions& options, int& job) override {
        calls.push_back("Submit " + queue);
        submittedPath = pdfPath;
        std::ifstream in(pdfPath, std::ios::binary);
        submittedBytes.assign(std::istreambuf_iterator<char>(in), {});
        submittedOptions = options;
        job = submitError.Failed() ? 0 : jobId;
        return submitError;
    }
    CupsJobEnd Follow(const std::string& queue, int job, std::chrono::milliseconds limit,
                      std::string& message) override {
        calls.push_back("Follow " + queue + " " + std::to_string(job));
        followLimit = limit;
        message = followMessage;
        return followEnd;
    }
};
