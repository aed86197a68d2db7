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
    return toString([](const std::string& key) { return key; });
}

std::string VT_RunReason::toString(const Translation& translate) const {
    std::vector<std::string> texts;
    for (const Part& part : mParts) {
        if (!part.label) {
            texts.push_back(part.text);
            continue;
        }
        // A window's label may end with a colon ("Reflexive Coef:"), which the sentence has
        // its own words for.
        std::string label = translate(part.text);
        const std::size_t first = label.find_first_not_of(" \t");
        const std::size_t last = label.find_last_not_of(" \t:");
        if (first != std::string::npos && last != std::string::npos && first <= last)
            label = label.substr(first, last - first + 1);
        texts.push_back(compose(label, part.values));
    }
    return compose(translate(mSentence), texts);
}
