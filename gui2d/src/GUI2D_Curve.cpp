// GUI2D_Curve: values, colour link, axis statistics and the painting of one curve.
#include "GUI2D_Curve.h"

#include "COM_Color.h"
#include "COM_Map.h"
#include "COM_Memory.h"
#include "GUI2D_AxisStatistics.h"
#include "GUI2D_PlotText.h"
#include "GUI2D_Plotter.h"
#include "LA_RealVector.h"
#include "MM_Class.h"
#include "MM_Field.h"
#include "MM_Package.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <utility>
#include <vector>

GUI2D_Curve::GUI2D_Curve()
    : mName("Curve"), mIsShown(true), mAbsXMax(-1.0), mAbsYMax(-1.0), mXMax(-1.0), mYMax(-1.0),
      mXMin(1.0), mYMin(1.0), mMinDeltaX(0.0), mMinDeltaY(0.0), mMaxDeltaX(0.0), mMaxDeltaY(0.0),
      mMeanDeltaX(0.0), mMeanDeltaY(0.0) {
    setType("GUI2D_Curve");
}

GUI2D_Curve::~GUI2D_Curve() {
    if (mX != nullptr)
        mX->Delete();
    if (mY != nullptr)
        mY->Delete();
    resetColor();
}

namespace {
/// The association name -> values, the vector stored as its own class with each element
/// divided by absMax (undivided when absMax is 0), so that stored values lie in [-1, 1]. The
/// class takes the identity of the curve's vector: two saves of one curve write one document.
void saveValues(MM_Class& mclass, const std::string& name, const LA_RealVector& values,
                double absMax) {
    MM_Field* field = MM_Field::New(name);
    mclass.addToMetaFields(*field);
    field->setMetaValues(values);
    field->Delete();
    MM_Package* package = mclass.getMetaPackage();
    if (package == nullptr)
        return;
    MM_Class* vectorClass = MM_Class::New(values);
    if (package->addToMetaClasses(*vectorClass)) {
        const std::uint32_t n = values.getDimension();
        std::vector<double> stored(values.getValues(), values.getValues() + n);
        if (absMax != 0.0)
            for (double& v : stored)
                v /= absMax;
        vectorClass->addAttributeToMetaFields("mDimension", n);
        vectorClass->addAttributeToMetaFields("mValues", stored);
    }
    vectorClass->Delete();
}

/// The key under which the values of stored vector id read at scale absMax are kept among the
/// package's loaded objects: a blank cannot occur in an identity the writer makes.
std::string scaledKey(const std::string& id, double absMax) {
    char text[32];
    const int n = std::snprintf(text, sizeof text, " x %a", absMax);
    return id + std::string(text, static_cast<std::size_t>(std::max(n, 0)));
}

/// The statistics of a loaded vector are kept beside it among the package's loaded objects, as
/// a vector of their six numbers, so that the many curves of a document that share one vector
/// go over its values once.
constexpr std::uint32_t STATISTICS_SIZE = 6;

GUI2D_AxisStatistics statisticsOf(const LA_RealVector& kept) {
    const double* s = kept.getValues();
    return {s[0], s[1], s[2], s[3], s[4], s[5]};
}

LA_RealVector* keptStatistics(const GUI2D_AxisStatistics& s) {
    LA_RealVector* kept = LA_RealVector::New(STATISTICS_SIZE);
    double* v = kept->getValues();
    for (double value : {s.min, s.max, s.absMax, s.minDelta, s.maxDelta, s.meanDelta})
        *v++ = value;
    return kept;
}

/// The vector named by the association, its elements multiplied by absMax (unless 0), and its
/// statistics (computed from those given); an empty vector when the field,
/// its value or the vector is missing. Curves of one document that read one stored vector at
/// one scale receive the same vector object and its statistics computed once: the package
/// keeps both among its loaded objects for the length of the load. The caller receives one
/// reference.
LA_RealVector* loadValues(const MM_Class& mclass, const std::string& name, double absMax,
                          GUI2D_AxisStatistics& statistics) {
    const MM_Field* field = mclass.getFromMetaFields(name);
    LA_RealVector* values = nullptr;
    if (field == nullptr) {
        values = LA_RealVector::New(0);
        statistics.compute(values->getValues(), 0);
        return values;
    }
    std::string id;
    field->getFromMetaValue(id);
    MM_Package* package = mclass.getMetaPackage();
    const std::string key = scaledKey(id, absMax);
    const std::string statisticsKey = key + " statistics";
    if (package != nullptr)
        if (auto* shared = dynamic_cast<LA_RealVector*>(package->getFromInstanciatedClasses(key)))
            if (auto* kept = dynamic_cast<LA_RealVector*>(
                    package->getFromInstanciatedClasses(statisticsKey));
                kept != nullptr && kept->getDimension() == STATISTICS_SIZE) {
                shared->addReference();
                statistics = statisticsOf(*kept);
                return shared;
            }
    MM_Object* object = mclass.getAssociationFromMetaFields(name);
    if (auto* vector = dynamic_cast<LA_RealVector*>(object))
        values = LA_RealVector::New(*vector);
    if (object != nullptr)
        object->Delete();
    if (values == nullptr) {
        values = LA_RealVector::New(0);
        statistics.compute(values->getValues(), 0);
        return values;
    }
    if (absMax != 0.0) {
        double* v = values->getValues();
        for (std::uint32_t i = 0; i < values->getDimension(); ++i)
            v[i] *= absMax;
    }
    statistics.compute(values->getValues(), values->getDimension());
    if (package != nullptr) {
        package->addToInstanciatedClasses(key, *values);
        LA_RealVector* kept = keptStatistics(statistics);
        package->addToInstanciatedClasses(statisticsKey, *kept);
        kept->Delete();
    }
    return values;
}
} // namespace

double GUI2D_Curve::mLoadedValuesLimit = 0.0;

double GUI2D_Curve::countLoadedValues(const MM_Package& package, double* stored) {
    const COM_Map<std::string, MM_Class>& classes = package.getMetaClasses();
    std::set<std::string> vectors;
    std::set<std::pair<std::string, std::string>> scaled;
    for (const std::string& key : classes.keys()) {
        const MM_Class* mclass = classes.get(key);
        // Stored names carry a length prefix ("11GUI2D_Curve").
        if (mclass == nullptr || mclass->getName().find("GUI2D_Curve") == std::string::npos)
            continue;
        for (const auto& [values, scale] : {std::pair{"mX", "mAbsXMax"}, {"mY", "mAbsYMax"}}) {
            const MM_Field* field = mclass->getFromMetaFields(values);
            if (field == nullptr)
                continue;
            std::string id;
            field->getFromMetaValue(id);
            std::string factor;
            if (const MM_Field* f = mclass->getFromMetaFields(scale))
                f->getFromMetaValue(factor);
            vectors.insert(id);
            scaled.emplace(id, factor);
        }
    }
    const auto declared = [&package](const std::string& id) {
        const MM_Class* vector = package.getFromMetaClasses(id);
        const MM_Field* values = vector != nullptr ? vector->getFromMetaFields("mValues") : nullptr;
        return values != nullptr ? static_cast<double>(values->getCardinality()) : 0.0;
    };
    double total = 0.0;
    for (const std::string& id : vectors)
        total += declared(id);
    if (stored != nullptr)
        *stored = total;
    for (const auto& [id, factor] : scaled)
        total += declared(id);
    return total;
}

double GUI2D_Curve::getLoadedValuesLimit() {
    if (mLoadedValuesLimit > 0.0)
        return mLoadedValuesLimit;
    const double bytes = std::min(COM_Memory::physicalBytes(), COM_Memory::processLimitBytes());
    return bytes / 8.0 / static_cast<double>(sizeof(double));
}

void GUI2D_Curve::saveToMetaClass(MM_Class& mclass) const {
    mclass.addAttributeToMetaFields("mName", mName);
    mclass.addAttributeToMetaFields("mIsShown", mIsShown);
    if (mX != nullptr)
        saveValues(mclass, "mX", *mX, mAbsXMax);
    if (mY != nullptr)
        saveValues(mclass, "mY", *mY, mAbsYMax);
    mclass.addAttributeToMetaFields("mAbsXMax", mAbsXMax);
    mclass.addAttributeToMetaFields("mAbsYMax", mAbsYMax);
    mclass.addAttributeToMetaFields("mColor",
                                    mColor != nullptr ? mColor->toString() : std::string());
}

void GUI2D_Curve::loadFromMetaClass(const MM_Class& mclass) {
    if (mX != nullptr)
        mX->Delete();
    if (mY != nullptr)
        mY->Delete();
    mX = mY = nullptr;
    mAbsXMax = 1.0;
    mAbsYMax = 1.0;
    mclass.getAttributeFromMetaFields("mName", &mName);
    mclass.getAttributeFromMetaFields("mIsShown", &mIsShown);
    mclass.getAttributeFromMetaFields("mAbsXMax", &mAbsXMax);
    mclass.getAttributeFromMetaFields("mAbsYMax", &mAbsYMax);
    for (const bool isX : {true, false}) {
        GUI2D_AxisStatistics s = statistics(isX);
        LA_RealVector* values = loadValues(mclass, isX ? "mX" : "mY", isX ? mAbsXMax : mAbsYMax, s);
        (isX ? mX : mY) = values;
        setStatistics(isX, s);
    }
    // A colour that is missing or cannot be read gives black: the curve must be drawn in some
    // colour, and black shows on the white plot.
    std::string text;
    mclass.getAttributeFromMetaFields("mColor", &text);
    int red = 0, green = 0, blue = 0;
    if (!GUI2D_PlotText::parseCurveColor(text, red, green, blue))
        red = green = blue = 0;
    resetColor();
    COM_Color* color = COM_Color::New(red, green, blue);
    setColor(*color);
    color->Delete();
}

void GUI2D_Curve::setColor(COM_Color& color) {
    if (&color == mColor)
        return;
    resetColor();
    mColor = &color;
    color.addReference(this);
}

void GUI2D_Curve::setColor(COM_Color* color) {
    if (color == nullptr)
        resetColor();
    else
        setColor(*color);
}

void GUI2D_Curve::resetColor() {
    if (mColor == nullptr)
        return;
    COM_Color* old = mColor;
    mColor = nullptr;
    old->subReference(this);
}

GUI2D_AxisStatistics GUI2D_Curve::statistics(bool isX) const {
    if (isX)
        return {mXMin, mXMax, mAbsXMax, mMinDeltaX, mMaxDeltaX, mMeanDeltaX};
    return {mYMin, mYMax, mAbsYMax, mMinDeltaY, mMaxDeltaY, mMeanDeltaY};
}

void GUI2D_Curve::setStatistics(bool isX, const GUI2D_AxisStatistics& s) {
    (isX ? mXMin : mYMin) = s.min;
    (isX ? mXMax : mYMax) = s.max;
    (isX ? mAbsXMax : mAbsYMax) = s.absMax;
    (isX ? mMinDeltaX : mMinDeltaY) = s.minDelta;
    (isX ? mMaxDeltaX : mMaxDeltaY) = s.maxDelta;
    (isX ? mMeanDeltaX : mMeanDeltaY) = s.meanDelta;
}

void GUI2D_Curve::setValues(const LA_RealVector& values, bool isX) {
    holdValues(LA_RealVector::New(values), isX);
}

void GUI2D_Curve::holdValues(LA_RealVector* values, bool isX) {
    LA_RealVector*& member = isX ? mX : mY;
    if (member != nullptr)
        member->Delete();
    member = values;
    GUI2D_AxisStatistics s = statistics(isX);
    s.compute(member->getValues(), member->getDimension());
    setStatistics(isX, s);
}

void GUI2D_Curve::setXValues(const LA_RealVector& x) {
    setValues(x, true);
}

void GUI2D_Curve::setYValues(const LA_RealVector& y) {
    setValues(y, false);
}

void GUI2D_Curve::shareValues(const GUI2D_Curve& other) {
    for (LA_RealVector* values : {other.mX, other.mY})
        if (values != nullptr)
            values->addReference();
    for (LA_RealVector* values : {mX, mY})
        if (values != nullptr)
            values->Delete();
    mX = other.mX;
    mY = other.mY;
    setStatistics(true, other.statistics(true));
    setStatistics(false, other.statistics(false));
}

void GUI2D_Curve::shareXValues(LA_RealVector& x) {
    x.addReference();
    holdValues(&x, true);
}

void GUI2D_Curve::shareYValues(LA_RealVector& y) {
    y.addReference();
    holdValues(&y, false);
}

void GUI2D_Curve::divideValues(LA_RealVector* values, double d, bool isX) {
    if (d == 0.0)
        return;
    if (values != nullptr && values->getReferenceCount() > 1) {
        // Other curves share these values: this curve divides a copy of its own.
        LA_RealVector*& member = isX ? mX : mY;
        LA_RealVector* own = LA_RealVector::New(*values);
        member->Delete();
        member = values = own;
    }
    if (values != nullptr) {
        double* v = values->getValues();
        for (std::uint32_t i = 0; i < values->getDimension(); ++i)
            v[i] /= d;
    }
    GUI2D_AxisStatistics s = statistics(isX);
    s.divide(d);
    setStatistics(isX, s);
}

void GUI2D_Curve::divideXValues(double d) {
    divideValues(mX, d, true);
}

void GUI2D_Curve::divideYValues(double d) {
    divideValues(mY, d, false);
}

unsigned long GUI2D_Curve::getPointsNumber() const {
    if (mX == nullptr || mY == nullptr)
        return 0;
    return std::min(mX->getDimension(), mY->getDimension());
}

void GUI2D_Curve::draw(GUI2D_Plotter& plotter) {
    if (!mIsShown)
        return;
    if (mColor != nullptr) {
        plotter.setPen(*mColor, GUI2D_DrawPanel::SOLID_LINE);
        plotter.setBrush(*mColor, GUI2D_DrawPanel::NO_BRUSH);
    }
    const unsigned long n = getPointsNumber();
    if (n == 0)
        return;
    const double* x = mX->getValues();
    const double* y = mY->getValues();
    plotter.moveTo(x[0], y[0]);
    for (unsigned long i = 1; i < n; ++i)
        plotter.lineTo(x[i], y[i]);
}
