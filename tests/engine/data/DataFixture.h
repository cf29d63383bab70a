#pragma once
// The fixture of the data tests: a world with the test classes registered, inline files loaded
// into it, and an optional scratch content folder for includes.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/LoadJob.h"
#include "tests/engine/data/TestClasses.h"

namespace test {

struct DataTest : ::testing::Test {
    eng::World world;
    std::filesystem::path content;  // scratch content folder, made on first use
    std::vector<std::string> logLines;

    void SetUp() override {
        eng::Time::Reset();
        RegisterTestClasses();
        AllFields::awakeCount = 0;
    }
    void TearDown() override {
        eng::log::SetCapture(nullptr);
        if (!content.empty()) std::filesystem::remove_all(content);
    }

    /// Writes a file of the scratch content folder.
    void WriteContent(const std::string& rel, const std::string& text) {
        if (content.empty()) {
            content = std::filesystem::temp_directory_path() /
                      ("eureka-data-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        }
        std::filesystem::create_directories((content / rel).parent_path());
        std::ofstream(content / rel) << text;
    }

    /// Loads inline text; the tree stays pristine (inactive) unless attached by the caller.
    eng::LoadJob Job(const std::string& text, eng::LoadJob::Kind kind = eng::LoadJob::Kind::Object) {
        eng::LoadOptions options;
        options.contentDir = content.string();
        eng::LoadJob job = eng::LoadJob::FromText(text, "inline.json", kind, options);
        job.RunToEnd();
        return job;
    }
    /// Loads inline text that must load cleanly and attaches it as a world root.
    eng::GameObject* Load(const std::string& text) {
        eng::LoadJob job = Job(text);
        EXPECT_TRUE(job.errors().empty()) << eng::JoinErrors(job.errors());
        return job.AttachTo(nullptr);
    }
    void CaptureLog() {
        eng::log::SetCapture([this](std::string_view line, bool) { logLines.emplace_back(line); });
    }
};

}  // namespace test
