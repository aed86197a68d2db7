// The process-wide dictionary made before any test counts its objects, as it is made before
// main in the program; each test executable registers it once.
#pragma once

#include "GUI_Object.h"

#include <gtest/gtest.h>

class DictionaryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GUI_Object::getDictionary(); }
};
