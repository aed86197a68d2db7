// Shared helpers of the tests of whole runs: a fixture that runs in its own working folder with a
// result folder inside it, a progress sink that records what it is told, and file helpers.
#pragma once

#include "COM_Out.h"
#include "EngineTest.h"
#include "TempDir.h"
#include "VT_1DMilieu.h"
#include "VT_1DProblem.h"
#include "VT_IncidentFields.h"
#include "VT_Maxwell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

/// Records every step number reported to it.
class RecordingOut : public COM_Out {
public:
    static RecordingOut* New() { return new RecordingOut(); }
    void printInt(int i) override { mReported.push_back(i); }
    const std::vector<int>& reported() const { return mReported; }

protected:
    RecordingOut() = default;
    ~RecordingOut() override = default;

private:
    std::vector<int> mReported;
};

/// Each test runs in a fresh working folder (where the snapshot "paramBeforeSolving.xml"
/// lands), with the result folder "results/" inside it.
class ProblemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mPreviousFolder = std::filesystem::current_path();
        std::filesystem::current_path(mFolder.path());
        std::filesystem::create_directory(mFolder.file("results"));
        mResults = mFolder.file("results") + "/";
    }
    void TearDown() override {
        std::filesystem::current_path(mPreviousFolder);
        EngineTest::TearDown();
    }

    /// A small problem: 100 vertices (medium from vertex 9 to 89; probes 1, 29, 49, 69, 98),
    /// steps steps of the method, results in the result folder.
    VT_1DProblem* smallProblem(unsigned char method, unsigned long steps) const {
        VT_1DProblem* problem = VT_1DProblem::New();
        milieu(*problem).setLength(100.5 * 7.5e-8);
        problem->setMethod(method);
        problem->setMaxTimeStepsNumber(steps);
        problem->setSavingPath(mResults);
        return problem;
    }

    static VT_1DMilieu& milieu(VT_Problem& problem) {
        return *dynamic_cast<VT_1DMilieu*>(problem.getMilieu());
    }
    static VT_IncidentFields& incident(VT_Problem& problem) {
        return *problem.getMaxwellSystem()->getIncidentFields();
    }

    /// Runs with standard output captured; the status, and the output in *output if given.
    static int run(VT_Problem& problem, COM_Out& out, std::string* output = nullptr) {
        int status = 0;
        const std::string text = captured([&] { status = problem.run(out); });
        if (output != nullptr)
            *output = text;
        return status;
    }
    static int run(VT_Problem& problem, std::string* output = nullptr) {
        RecordingOut* out = RecordingOut::New();
        const int status = run(problem, *out, output);
        out->Delete();
        return status;
    }

    std::string result(const std::string& name) const { return TempDir::read(mResults + name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(mResults + name); }
    /// The names of the files of the result folder, sorted.
    std::vector<std::string> resultFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mResults))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    /// The lines of a text.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::string::size_type start = 0;
        while (start < text.size()) {
            const auto end = text.find('\n', start);
            out.push_back(text.substr(start, end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return out;
    }

    TempDir mFolder;
    std::string mResults;

private:
    std::filesystem::path mPreviousFolder;
};
