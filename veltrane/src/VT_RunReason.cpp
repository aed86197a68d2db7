// The composition of a run's reason: its parts put into its sentence.
#include "VT_RunReason.h"

std::string VT_RunReason::compose(const std::string& sentence,
                                  const std::vector<std::string>& texts) {
    std::string out;
    out.reserve(sentence.size());
    for (std::size_t i = 0; i < sentence.size(); ++i) {
        const char next = i + 1 < sentence.size() ? sentence[i + 1] : '\0';
        const std::size_t n = next >= '1' && next <= '9' ? std::size_t(next - '0') : 0;
        if (sentence[i] == '%' && n > 0 && n <= texts.size()) {
            out += texts[n - 1];
            ++i;
        } else {
            out += sentence[i];
        }
    }
    return out;
}

std::string VT_RunReason::toString() const {
    std::vector<std::string> texts;
    for (const Part& part : mParts)
        texts.push_back(part.text);
    return compose(mSentence, texts);
}
