// GUI_Application: the one application object of a process: the toolkit application, owner of
// the main window and of the model, installer of the toolkit's translation file, and the
// persistable object that the preferences file describes.
#pragma once

#include "GUI_Object.h"
#include "MM_Object.h"

#include <QApplication>

#include <string>

class GUI_RootWindow;
class QTranslator;

class GUI_Application : public GUI_Object, public MM_Object, public QApplication {
public:
    // Folders and file names of the data root; start-up sets them before reading preferences.
    static std::string TRANSLATOR_PATH; ///< dictionary and toolkit translation files, ends with '/'
    static std::string TRANSLATOR_FILE; ///< prefix of the toolkit translation file
    static std::string DICTIONARY_FILE; ///< the dictionary file inside TRANSLATOR_PATH
    static std::string DOC_FILE;        ///< start page of the manual inside DOC_PATH
    static std::string DOC_ABOUT;       ///< About text inside DOC_PATH
    static std::string DOC_PATH;        ///< folder of the manual, ends with '/'
    static std::string WORKING_PATH;    ///< initial project folder of the main window

    /// argv must outlive the application, as the toolkit requires.
    static GUI_Application* New(int argc, char** argv) { return new GUI_Application(argc, argv); }

    /// 1 while a main window is linked: its reference on the application comes back.
    unsigned long getInverseAgregatedObjectsCount() const override;
    void resetInverseAgregatedObjects() override;

    /// Owner side of the main-window link; closing the main window ends the event loop.
    virtual void setMainWindow(GUI_RootWindow& window);
    virtual void setMainWindow(GUI_RootWindow* window);
    void resetMainWindow();
    GUI_RootWindow* getMainWindow() const { return mMainWindow; }

    /// The model holds one counted reference from the application, no back link.
    void setModel(COM_Object& model);
    void setModel(COM_Object* model);
    void resetModel();
    COM_Object* getModel() const { return mModel; }

    /// Shows the main window, runs the event loop, then releases the application's own
    /// reference, which frees it unless something else holds it. Returns the loop's result.
    virtual int run();

    /// The About text (DOC_PATH + DOC_ABOUT; empty when missing) in a box titled "About", as
    /// aboutText shows it.
    void about();
    /// The About file's text in the user's language: each paragraph (lines up to a blank line)
    /// joined into one line that the box wraps, translated through the dictionary, and in it
    /// each {key} replaced by the translation of that dictionary key without its mnemonic '&'
    /// (so that the text names the menus as they read); paragraphs apart by a blank line.
    static std::string aboutText(const std::string& fileText);
    /// Installs qt_fr.qm for French and qt_en.qm otherwise (with the default prefix), from
    /// TRANSLATOR_PATH, in place of the translator installed before.
    void updateTranslator();
    QTranslator* getTranslator() const { return mTranslator; }

    /// Reads the preferences into this application; the file name is kept even when nothing
    /// could be read, so that a later save creates it.
    void loadPreferences(std::string preferencesFile);
    void savePreferences(std::string preferencesFile);
    void savePreferences();
    std::string getPreferencesFile() const { return mPreferencesFile; }

    /// The ten preference keys, one value each.
    void saveToMetaClass(MM_Class& mclass) const override;
    void loadFromMetaClass(const MM_Class& mclass) override;

protected:
    GUI_Application(int argc, char** argv);
    ~GUI_Application() override;

    QTranslator* mTranslator = nullptr;
    std::string mPreferencesFile;
    GUI_RootWindow* mMainWindow = nullptr;
    COM_Object* mModel = nullptr;
};
