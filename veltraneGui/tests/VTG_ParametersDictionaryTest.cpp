// Every text the parameters window, its detail windows and the run's progress window show has
// its French word in the program's dictionary, under its English key as the code writes it
// (typos included).
#include "COM_Map.h"
#include "DICO_Dictionary.h"
#include "DICO_Word.h"

#include <gtest/gtest.h>

namespace {
// The dictionary is loaded directly, without any window or application. A text is looked up by its
// exact key, so a key that differs by one letter or by the '&' of a menu counts as missing.
TEST(ParametersDictionary, EveryShownTextHasAFrenchWord) {
    // Keep the spelling as it is, for instance "Begining" or "Criterium". To change one, change it
    // here, in the dictionary and in the code that shows it. A text newly shown by these windows
    // needs its line here, or its missing word goes unnoticed.
    const char* const keys[] = {
        "Options Window", "Physical Data", "Numerical Data", "&Parameters",
        // medium
        "Milieu", "Domain Length", "Milieu Index Property", "Milieu Begining Position",
        "Milieu Ending Position", "Captors", "Details", "Captors Number", "Relative Position",
        "Captors Window",
        // field
        "Maxwell", "Type:", "Laser", "Reflexive Laser", "Reflexive Coef:", "Dimension",
        "Incident Electromagnetic Field", "Max. Intensity", "Wave Length", "Wave Package Duration",
        "Sinus", "SIT", "PACKAGE", "OSCILL 1", "OSCILL 2", "P-SIT", "ON",
        // numerical
        "Number of Points by Wave Length", "Time Steps Number", "C.F.L.", "Bloch",
        "Convergence Criterium", "Numerical Method", "Splitting Type", "CN-Z", "CN-P", "CN-dtP",
        "RELAX", "SPLIT", "PC", "hrn", "rnh", "hrnh", "rhhrn",
        // frequencies window and Bloch-equation list
        "Frequencies Window", "Energy Levels Number", "Frequencies Generation", "GAUSS", "Mean",
        "Delta Type", "Generate", "Bloch Equation Number", "Frequencies", "Add", "Delete",
        // polarizations
        "Polarizations Window", "X Direction Polarization", "Y Direction Polarization",
        "Z Direction Polarization",
        // atoms
        "Atoms Number", "Temperature", "Energy Levels Frequencies", "Density Matrix",
        "Polarization Matrix", "Relaxation Type", "Transversal Relaxation",
        "Longitudinal Relaxation Matrix", "Equilibrium Density", "PAULI", "CASCADE", "EQUILIBRE",
        "Level Frequencies Window", "Initial Density Window", "Initial Polarizations Window",
        "Longitudinal Relaxation Matrix Window", "Equilibrium Vector Window",
        // run
        "Veltrane Solving"};
    DICO_Dictionary* dictionary = DICO_Dictionary::New(1);
    // The root is a string literal set at build time, which the compiler joins to the rest of the
    // path.
    dictionary->load(VELTRANE_TEST_DATA_ROOT "/linguist/dictionary.xml");
    for (const char* key : keys) {
        DICO_Word* word = dictionary->getWords().get(key);
        // A missing word ends the test at once, since the next lines use it. An empty translation
        // is only recorded, and the loop goes on.
        ASSERT_NE(word, nullptr) << key;
        EXPECT_FALSE(word->getTranslation("French").empty()) << key;
        // The English word must equal its key, so that English users read the text just as the
        // code writes it.
        EXPECT_EQ(word->getTranslation("English"), key);
    }
    dictionary->Delete();
}
} // namespace
