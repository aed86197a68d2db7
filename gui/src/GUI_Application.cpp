// GUI_Application: the toolkit application, main-window and model links, the toolkit
// translator, the About box and the preferences document.
#include "GUI_Application.h"

#include "COM_Integer.h"
#include "DICO_Dictionary.h"
#include "GUI_Action.h"
#include "GUI_ClassFactory.h"
#include "GUI_Component.h"
#include "GUI_CountedLink.h"
#include "GUI_File.h"
#include "GUI_FontDescription.h"
#include "GUI_Message.h"
#include "GUI_RootWindow.h"
#include "MM_Class.h"

#include <QFile>
#include <QTranslator>

#include <cerrno>
#include <clocale>
#include <string>
#include <vector>

#ifndef VELTRANE_DATA_ROOT
#define VELTRANE_DATA_ROOT "data"
#endif

// Holds the toolkit application and what the whole program shares: the main window, the model, the
// toolkit translator and the static paths and file names that the preferences document can
// replace. The constructor installs a translator for the current language; loadFromMetaClass takes
// over paths, language and font and ends by installing it anew. Then run shows the main window,
// blocks in the event loop and gives up a reference to this object at the end, so a caller without
// another one must not use it afterwards.
std::string GUI_Application::TRANSLATOR_PATH = VELTRANE_DATA_ROOT "/linguist/";
std::string GUI_Application::TRANSLATOR_FILE = "qt_";
std::string GUI_Application::DICTIONARY_FILE = "dictionary.xml";
std::string GUI_Application::DOC_FILE = "index.html";
std::string GUI_Application::DOC_ABOUT = "about.txt";
std::string GUI_Application::DOC_PATH = VELTRANE_DATA_ROOT "/doc/";
std::string GUI_Application::WORKING_PATH = "./";

namespace {
// The toolkit keeps a reference to the argument count for the application's whole life.
int& argumentCount(int argc) {
    // Static, since a by-value parameter would be gone when the constructor returns; a second call
    // overwrites the same count.
    static int count = 0;
    count = argc;
    return count;
}

// Field names of the preferences document, in the order they are written.
const char* const KEY_TRANSLATOR_PATH = "TRANSLATOR_PATH";
const char* const KEY_TRANSLATOR_FILE = "TRANSLATOR_FILE";
const char* const KEY_DICTIONARY_FILE = "DICTIONARY_FILE";
const char* const KEY_LANG = "LANG";
const char* const KEY_ICONS_PATH = "ICONS_PATH";
const char* const KEY_DOC_PATH = "DOC_PATH";
const char* const KEY_DOC_ABOUT = "DOC_ABOUT";
const char* const KEY_DOC_FILE = "DOC_FILE";
const char* const KEY_WORKING_PATH = "WORKING_PATH";
const char* const KEY_FONT = "FONT";

// True only for a field that exists and holds at least one value, so a key left out of the
// document can be told from one that was written.
bool hasValue(const MM_Class& mclass, const char* key) {
    const MM_Field* field = mclass.getFromMetaFields(key);
    return field != nullptr && field->getCardinality() > 0;
}
} // namespace

GUI_Application::GUI_Application(int argc, char** argv) : QApplication(argumentCount(argc), argv) {
    // The toolkit has just set the user's locale; numbers read and written as text (files,
    // fields) keep the C form whatever the user's decimal separator.
    std::setlocale(LC_NUMERIC, "C");
    setType("GUI_Application");
    updateTranslator();
}

GUI_Application::~GUI_Application() {
    // The model's reference is dropped while this object is still whole, because subReference is
    // handed this.
    resetModel();
    // References handed over by closed windows go before the toolkit application does.
    releasePending();
    delete mTranslator;
}

// Counts the main window alone; the model is held by a reference of this object and is not part of
// the count.
unsigned long GUI_Application::getInverseAgregatedObjectsCount() const {
    return mMainWindow != nullptr ? 1 : 0;
}

void GUI_Application::resetInverseAgregatedObjects() {
    resetMainWindow();
}

void GUI_Application::setMainWindow(GUI_RootWindow& window) {
    GUI_CountedLink::setUnpinned(
        *this, mMainWindow, window, GUI_CountedLink::Order::ReferenceFirst,
        [this] { resetMainWindow(); },
        [this](GUI_RootWindow& member) { member.setApplication(*this); });
}

void GUI_Application::setMainWindow(GUI_RootWindow* window) {
    if (window == nullptr)
        resetMainWindow();
    else
        setMainWindow(*window);
}

void GUI_Application::resetMainWindow() {
    GUI_CountedLink::resetUnpinned(*this, mMainWindow,
                                   [](GUI_RootWindow& old) { old.resetApplication(); });
}

void GUI_Application::setModel(COM_Object& model) {
    if (mModel == &model)
        return;
    // The old model loses its reference before the new one gets its own; the test above keeps a
    // model set twice from being counted twice.
    resetModel();
    mModel = &model;
    model.addReference(this);
}

void GUI_Application::setModel(COM_Object* model) {
    if (model == nullptr)
        resetModel();
    else
        setModel(*model);
}

void GUI_Application::resetModel() {
    if (mModel == nullptr)
        return;
    COM_Object* old = mModel;
    // Cleared first, so that nothing that runs during subReference finds a pointer to a model that
    // may be gone.
    mModel = nullptr;
    old->subReference(this);
}

int GUI_Application::run() {
    if (mMainWindow != nullptr)
        mMainWindow->show();
    // Blocks until the event loop ends. The result waits in a local, since Delete may end this
    // object.
    const int result = exec();
    releasePending();
    Delete();
    return result;
}

void GUI_Application::about() {
    std::string text;
    QFile file(toQFileName(DOC_PATH + DOC_ABOUT));
    // If the file cannot be opened the text stays empty, and the box is shown all the same.
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        text.assign(bytes.constData(), std::size_t(bytes.size()));
    }
    GUI_Message::printAbout(nullptr, GUI_Object::translate("About"), aboutText(text));
}

// Builds the box text in two passes: lines are trimmed and joined into paragraphs, with blank
// lines as breaks, then each paragraph is translated as a whole and its {key} parts are replaced.
// The lines "One", " two ", "" and "Three" give the paragraphs "One two" and "Three", put together
// again with an empty line between them.
std::string GUI_Application::aboutText(const std::string& fileText) {
    std::vector<std::string> paragraphs(1);
    std::size_t start = 0;
    // The <= gives one more round after a final newline; its empty line at most opens an empty
    // paragraph, which the second pass drops.
    while (start <= fileText.size()) {
        std::size_t end = fileText.find('\n', start);
        if (end == std::string::npos)
            end = fileText.size();
        const std::string line = fileText.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            if (!paragraphs.back().empty())
                paragraphs.emplace_back();
            continue;
        }
        const std::size_t last = line.find_last_not_of(" \t\r");
        std::string& paragraph = paragraphs.back();
        paragraph += (paragraph.empty() ? "" : " ") + line.substr(first, last - first + 1);
    }
    std::string text;
    for (const std::string& paragraph : paragraphs) {
        if (paragraph.empty())
            continue;
        const std::string translated = GUI_Object::translate(paragraph);
        std::string shown;
        for (std::size_t i = 0; i < translated.size(); ++i) {
            // Equal to i for an ordinary character and npos for a brace that is never closed; both
            // are copied as they are. In "Use {&Quit} now" i is 4, close is 10 and the key is the
            // 5 characters "&Quit".
            const std::size_t close = translated[i] == '{' ? translated.find('}', i) : i;
            if (close == std::string::npos || close == i) {
                shown += translated[i];
                continue;
            }
            const std::string key = translated.substr(i + 1, close - i - 1);
            shown += toTString(removeFirstAmpersand(toQString(GUI_Object::translate(key))));
            // The loop's ++i then steps past the closing brace; the inserted translation is not
            // scanned for braces.
            i = close;
        }
        text += (text.empty() ? "" : "\n\n") + shown;
    }
    return text;
}

void GUI_Application::updateTranslator() {
    // Every language but French takes the English file: with the default names, qt_en.qm against
    // qt_fr.qm.
    const std::string suffix = getLang() == DICO_Dictionary::LANG_FR ? "fr" : "en";
    // Deleting the translator also takes it out of the toolkit.
    delete mTranslator;
    mTranslator = new QTranslator();
    // A missing file leaves the toolkit's own texts untranslated; nothing is reported.
    (void)mTranslator->load(toQFileName(TRANSLATOR_FILE + suffix + ".qm"),
                            toQFileName(TRANSLATOR_PATH));
    installTranslator(mTranslator);
}

void GUI_Application::loadPreferences(std::string preferencesFile) {
    GUI_ClassFactory* factory = GUI_ClassFactory::New();
    factory->load(preferencesFile, *this);
    factory->Delete();
    // Kept for the savePreferences without argument, whatever load made of the file.
    mPreferencesFile = preferencesFile;
}

void GUI_Application::savePreferences(std::string preferencesFile) {
    GUI_ClassFactory* factory = GUI_ClassFactory::New();
    errno = 0;
    const bool saved = factory->save(preferencesFile, *this) == 0;
    // Copied before factory->Delete(), which could overwrite errno.
    const int error = errno;
    factory->Delete();
    // Without a preferences file there is nothing to name: the line on standard output is all.
    if (!saved && !preferencesFile.empty())
        GUI_Message::printSaveFailure(nullptr, preferencesFile, GUI_File::failureReason(error));
}

void GUI_Application::savePreferences() {
    savePreferences(mPreferencesFile);
}

void GUI_Application::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields(KEY_TRANSLATOR_PATH, TRANSLATOR_PATH);
    mclass.addAttributeToMetaFields(KEY_TRANSLATOR_FILE, TRANSLATOR_FILE);
    mclass.addAttributeToMetaFields(KEY_DICTIONARY_FILE, DICTIONARY_FILE);
    mclass.addAttributeToMetaFields(KEY_LANG, COM_Integer::toString(std::int32_t(getLang())));
    // Only this path is written; loading gives it to GUI_Component as well.
    mclass.addAttributeToMetaFields(KEY_ICONS_PATH, GUI_Action::ICONS_PATH);
    mclass.addAttributeToMetaFields(KEY_DOC_PATH, DOC_PATH);
    mclass.addAttributeToMetaFields(KEY_DOC_ABOUT, DOC_ABOUT);
    mclass.addAttributeToMetaFields(KEY_DOC_FILE, DOC_FILE);
    mclass.addAttributeToMetaFields(KEY_WORKING_PATH, WORKING_PATH);
    mclass.addAttributeToMetaFields(KEY_FONT, getFontName());
}

void GUI_Application::loadFromMetaClass(const MM_Class& mclass) {
    mclass.getAttributeFromMetaFields(KEY_TRANSLATOR_PATH, &TRANSLATOR_PATH);
    mclass.getAttributeFromMetaFields(KEY_TRANSLATOR_FILE, &TRANSLATOR_FILE);
    mclass.getAttributeFromMetaFields(KEY_DICTIONARY_FILE, &DICTIONARY_FILE);
    // The dictionary is loaded before the language is set; loading keeps the language.
    setDictionaryFile(TRANSLATOR_PATH + DICTIONARY_FILE);

    const bool hasLang = hasValue(mclass, KEY_LANG);
    std::string lang;
    mclass.getAttributeFromMetaFields(KEY_LANG, &lang);
    // The & 0xFF keeps the low byte: "257" would give the code 1. Without a value the current
    // language stays.
    if (hasLang)
        setLang(static_cast<unsigned char>(COM_Integer::parseInt(lang) & 0xFF));

    const bool hasIcons = hasValue(mclass, KEY_ICONS_PATH);
    std::string icons;
    mclass.getAttributeFromMetaFields(KEY_ICONS_PATH, &icons);
    if (hasIcons) {
        GUI_Action::ICONS_PATH = icons;
        GUI_Component::ICONS_PATH = icons;
    }

    mclass.getAttributeFromMetaFields(KEY_DOC_PATH, &DOC_PATH);
    mclass.getAttributeFromMetaFields(KEY_DOC_ABOUT, &DOC_ABOUT);
    mclass.getAttributeFromMetaFields(KEY_DOC_FILE, &DOC_FILE);
    mclass.getAttributeFromMetaFields(KEY_WORKING_PATH, &WORKING_PATH);

    std::string font;
    mclass.getAttributeFromMetaFields(KEY_FONT, &font);
    if (!font.empty())
        setFontName(GUI_FontDescription::upgrade(font));

    // Last, because it depends on the path, the file name and the language read above.
    updateTranslator();
}
