// A straight line that records every change notification it receives, for the tests of the
// notification chain.
#pragma once

#include "GEO_Line.h"

#include <string>
#include <vector>

class ProbeLine : public GEO_Line {
public:
    static ProbeLine* New(std::vector<std::string>* log, std::string name) {
        return new ProbeLine(log, std::move(name));
    }
    void stateChanged() override {
        mLog->push_back(mName);
        GEO_Line::stateChanged();
    }

protected:
    ProbeLine(std::vector<std::string>* log, std::string name)
        : mLog(log), mName(std::move(name)) {}
    ~ProbeLine() override = default;

private:
    std::vector<std::string>* mLog;
    std::string mName;
};
