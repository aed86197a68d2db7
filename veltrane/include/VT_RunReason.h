// VT_RunReason: why the engine refused or stopped a run, in the form the program shows in its
// user's language: the sentence of the kind of refusal, written in English with %1, %2, ...
// standing for its parts, and the parts put into it: values as the model holds them, and labels
// (the names under which the parameters window shows a setting, and the domains a value must
// lie in, some with values of their own). Sentences and labels are keys of the program's
// dictionary; the engine never translates them, the program gives toString its translation.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class VT_RunReason {
public:
    /// One part put into the sentence.
    struct Part {
        std::string text;
        /// True for a label (a dictionary key), false for a value shown as it stands.
        bool label = false;
        /// The values a label puts in place of its own %1, %2, ... (the bounds of "from %1 to
        /// %2"), as they stand.
        std::vector<std::string> values = {};
    };

    // The sentences, one per kind of refusal.
    /// A setting outside its domain: label, value, domain.
    static constexpr const char* VALUE = "%1 is %2; it must be %3: the problem can not be run.";
    /// An element of a vector or matrix outside its domain: label, position, value, domain.
    static constexpr const char* ELEMENT =
        "%1 %2 is %3; it must be %4: the problem can not be run.";
    /// A count outside its range: label, value, lowest, highest.
    static constexpr const char* COUNT =
        "%1 is %2; it must be from %3 to %4: the problem can not be run.";
    /// A value the model or keyword file wrote and that was refused while it was read: label,
    /// the text as the file wrote it, what was expected.
    static constexpr const char* WRITTEN =
        "%1 is %2 in the file read; it must be %3: the problem can not be run.";
    /// An element of a vector that the model or keyword file wrote and that was refused while
    /// it was read: label, position, the text as the file wrote it, what was expected.
    static constexpr const char* WRITTEN_ELEMENT =
        "%1 %2 is %3 in the file read; it must be %4: the problem can not be run.";
    /// A level frequency outside its domain: level, the list's label, the class's number in the
    /// list, value, domain.
    static constexpr const char* LEVEL_FREQUENCY =
        "The frequency of level %1 of %2 %3 is %4; it must be %5: the problem can not be run.";
    /// An upward rate of detailed balance that is not a number: lower level, upper level, the
    /// list's label, the class's number, temperature, rate.
    static constexpr const char* UPWARD_RATE =
        "The upward relaxation rate from level %1 to level %2 of %3 %4 at the temperature %5 K "
        "is %6: the problem can not be run.";
    /// The memory estimate above the budget: gigabytes needed, vertices, levels, frequency
    /// classes, gigabytes of densities, gigabytes of the budget.
    static constexpr const char* MEMORY =
        "The model needs about %1 GB (%2 vertices, %3 levels, %4 frequency classes: %5 GB of "
        "densities) and %6 GB can be given to a run: the problem can not be run.";
    /// No medium.
    static constexpr const char* NO_MEDIUM = "The problem has no medium: it can not be run.";
    /// No field system.
    static constexpr const char* NO_FIELD_SYSTEM =
        "The problem has no field system: it can not be run.";
    /// A field system without incident field.
    static constexpr const char* NO_INCIDENT_FIELD =
        "The problem has no incident field: it can not be run.";
    /// A time step that is not above 0: the labels of the wavelength, the Courant number and
    /// the discretization, the time step in seconds.
    static constexpr const char* TIME_STEP =
        "The time step given by %1, %2 and %3 is %4 s; it must be above 0: the problem can not "
        "be run.";
    /// A method of one field component with more: the method's label, the dimension's label,
    /// the dimension.
    static constexpr const char* ONE_COMPONENT =
        "The method %1 treats a field of one component only and %2 is %3: the problem can not "
        "be run.";
    /// The split method with a level count it cannot treat: the method's label, the label of
    /// the level count, the count.
    static constexpr const char* SPLIT_LEVELS =
        "The method %1 treats 2 to 4 levels and %2 is %3: the problem can not be run.";
    /// Fewer dipole matrices than field components: matrices, the dimension's label, the
    /// dimension.
    static constexpr const char* DIPOLES =
        "The atoms have %1 polarization matrices and %2 is %3: the problem can not be run.";
    /// A method that iterates and stops a run when a vertex does not converge: the method's
    /// label, the step, the iteration limit, the label of the convergence criterion, its value.
    static constexpr const char* NOT_CONVERGED =
        "The method %1 did not converge at step %2 within %3 iterations (%4 is %5): the run "
        "stopped.";
    /// The field stopped being a finite number: step, value, vertex.
    static constexpr const char* FIELD_NOT_FINITE =
        "The run stopped at step %1: the field E is %2 at vertex %3.";
    /// A density stopped being a finite number: step, position in the matrix, the list's label,
    /// the class's number, value, vertex.
    static constexpr const char* DENSITY_NOT_FINITE =
        "The run stopped at step %1: the density %2 of %3 %4 is %5 at vertex %6.";
    /// A grid whose parts before, inside and after the medium cannot each have two vertices:
    /// vertices, starting and ending positions in percent.
    static constexpr const char* GRID_PARTS =
        "The grid of %1 vertices cannot hold the medium from %2 % to %3 %: the parts before the "
        "medium, inside it and after it each need at least two vertices.";
    /// A result file that could not be created: its name.
    static constexpr const char* RESULT_FILE =
        "The result file %1 could not be created: the run stopped.";
    /// Result files that could not be written whole: their folder.
    static constexpr const char* RESULTS_INCOMPLETE =
        "The result files could not be written completely in %1.";
    /// An allocation of the run that failed.
    static constexpr const char* MEMORY_STOP =
        "The run stopped: the memory it needs could not be allocated.";
    /// Every sentence above.
    static constexpr const char* SENTENCES[] = {VALUE,
                                                ELEMENT,
                                                COUNT,
                                                WRITTEN,
                                                WRITTEN_ELEMENT,
                                                LEVEL_FREQUENCY,
                                                UPWARD_RATE,
                                                MEMORY,
                                                NO_MEDIUM,
                                                NO_FIELD_SYSTEM,
                                                NO_INCIDENT_FIELD,
                                                TIME_STEP,
                                                ONE_COMPONENT,
                                                SPLIT_LEVELS,
                                                DIPOLES,
                                                NOT_CONVERGED,
                                                FIELD_NOT_FINITE,
                                                DENSITY_NOT_FINITE,
                                                GRID_PARTS,
                                                RESULT_FILE,
                                                RESULTS_INCOMPLETE,
                                                MEMORY_STOP};

    VT_RunReason() = default;
    VT_RunReason(std::string sentence, std::initializer_list<Part> parts)
        : mSentence(std::move(sentence)), mParts(parts) {}

    static Part label(const std::string& key, std::vector<std::string> values = {}) {
        return {key, true, std::move(values)};
    }
    static Part value(const std::string& text) { return {text, false}; }

    /// Empty when the trace that named the reason has no sentence of its own.
    bool empty() const { return mSentence.empty(); }
    const std::string& getSentence() const { return mSentence; }
    const std::vector<Part>& getParts() const { return mParts; }

    /// sentence with each %n (n from 1 to 9) replaced by texts[n - 1]; a % followed by anything
    /// else, or by the number of a missing text, stays as it is.
    static std::string compose(const std::string& sentence, const std::vector<std::string>& texts);
    /// The reason in English: the sentence with its parts as they stand.
    std::string toString() const;
    /// A key of the dictionary in the user's language.
    using Translation = std::function<std::string(const std::string& key)>;
    /// The reason in the language of translate: the sentence and each label translated, each
    /// label without the blanks and colon that end some of them in the windows and with its
    /// values put in; values as they stand.
    std::string toString(const Translation& translate) const;

private:
    std::string mSentence;
    std::vector<Part> mParts;
};
