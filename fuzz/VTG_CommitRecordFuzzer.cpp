// Fuzz target of the reader of a project save's commit record: whatever the bytes, a record it
// follows names only plain files of the project folder, removes only plot files and none it
// renames, and reads back as written.
//   VTG_CommitRecordFuzzer fuzz/corpus/VTG_CommitRecordFuzzer
#include "VTG_ProjectCommit.h"
#include "VTG_ProjectFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    VTG_ProjectCommit::Record record;
    if (VTG_ProjectCommit::parseRecord(text, record) != VTG_ProjectCommit::PARSED)
        return 0;
    std::set<std::string> renamed;
    for (const auto& rename : record.renames) {
        if (!VTG_ProjectFiles::isPlainFileName(rename.name) || rename.name.rfind(".vtg-", 0) == 0 ||
            !renamed.insert(rename.name).second)
            std::abort();
    }
    for (const std::string& name : record.removals)
        if (!VTG_ProjectFiles::isPlotterFileName(name) || renamed.count(name) != 0)
            std::abort();
    VTG_ProjectCommit::Record again;
    if (VTG_ProjectCommit::parseRecord(VTG_ProjectCommit::recordText(record), again) !=
            VTG_ProjectCommit::PARSED ||
        VTG_ProjectCommit::recordText(again) != VTG_ProjectCommit::recordText(record))
        std::abort();
    return 0;
}
