// The framework's class-wide settings (data-root paths, language, dictionary, font): taken when
// a test starts and put back when it ends, so that no test hands its settings to the next one.
#pragma once

#include "GUI_Action.h"
#include "GUI_Application.h"
#include "GUI_Component.h"
#include "GUI_Object.h"

#include <string>

class GuiSettings {
public:
    void take() {
        mTranslatorPath = GUI_Application::TRANSLATOR_PATH;
        mTranslatorFile = GUI_Application::TRANSLATOR_FILE;
        mDictionaryFileName = GUI_Application::DICTIONARY_FILE;
        mDocFile = GUI_Application::DOC_FILE;
        mDocAbout = GUI_Application::DOC_ABOUT;
        mDocPath = GUI_Application::DOC_PATH;
        mWorkingPath = GUI_Application::WORKING_PATH;
        mActionIcons = GUI_Action::ICONS_PATH;
        mComponentIcons = GUI_Component::ICONS_PATH;
        mFontName = GUI_Object::getFontName();
        mDictionaryFile = GUI_Object::getDictionaryFile();
        mLang = GUI_Object::getLang();
    }

    void restore() const {
        GUI_Application::TRANSLATOR_PATH = mTranslatorPath;
        GUI_Application::TRANSLATOR_FILE = mTranslatorFile;
        GUI_Application::DICTIONARY_FILE = mDictionaryFileName;
        GUI_Application::DOC_FILE = mDocFile;
        GUI_Application::DOC_ABOUT = mDocAbout;
        GUI_Application::DOC_PATH = mDocPath;
        GUI_Application::WORKING_PATH = mWorkingPath;
        GUI_Action::ICONS_PATH = mActionIcons;
        GUI_Component::ICONS_PATH = mComponentIcons;
        GUI_Object::setFontName(mFontName);
        // Reloading gives back the words a test may have changed, with as many objects as before.
        GUI_Object::setDictionaryFile(mDictionaryFile);
        GUI_Object::setLang(mLang);
    }

private:
    std::string mTranslatorPath, mTranslatorFile, mDictionaryFileName, mDocFile, mDocAbout,
        mDocPath, mWorkingPath, mActionIcons, mComponentIcons, mFontName, mDictionaryFile;
    unsigned char mLang = 1;
};
