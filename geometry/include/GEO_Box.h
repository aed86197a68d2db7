// GEO_Box: an axis-aligned box held as two corner points of its own, with the extents,
// unions, transforms and zoom that the curves' extents and the plotter's views use.
#pragma once

#include "GEO_Object.h"
#include "GEO_Point.h"

#include <string>

class GEO_Box : public GEO_Object {
public:
    /// Both corners (0, 0, 0).
    static GEO_Box* New();
    /// An empty box at p.
    static GEO_Box* New(const GEO_Point& p);
    /// The box of two points given in any order; each corner keeps its point's dimension.
    static GEO_Box* New(const GEO_Point& min, const GEO_Point& max);
    static GEO_Box* New(const GEO_Box& box);
    /// origin and origin + (width, length, height): width along the first coordinate, length
    /// along the second (getHeight), height along the third (getLength).
    static GEO_Box* New(const GEO_Point& origin, double width, double length, double height);

    GEO_Point& getMinPoint() const { return *mMinPoint; }
    GEO_Point& getMaxPoint() const { return *mMaxPoint; }

    double getWidth() const;
    double getHeight() const;
    double getLength() const;
    double getDiagonalSize() const;
    // The setters write the changed corner as a three-coordinate point.
    void setWidth(double w);
    void setHeight(double h);
    void setLength(double l);

    /// Every coordinate of both corners becomes v; dimensions unchanged.
    void setTo(double v);
    void setTo(const GEO_Point& pt);
    void setTo(const GEO_Point& A, const GEO_Point& B);
    /// The union with box (or with the point p).
    void combine(const GEO_Box& box);
    void combine(const GEO_Point& p);
    /// min <= p <= max on each of the first three coordinates, bounds included.
    bool isInside(const GEO_Point& p) const;
    /// Both corner distances strictly below precision.
    bool isEquals(const GEO_Box& box, double precision) const;

    void translate(const GEO_Point& u);
    void homothetize(const GEO_Point& center, double f);
    /// The box of the rotated box: the smallest box holding every rotated corner. The corner
    /// points are replaced by new objects.
    void rotate(const GEO_Point& center, const GEO_Point& axe, double angle);
    /// Scales the extent by f about the centre; the corners come out ordered.
    void zoom(double f);
    /// Divides the first coordinates by xdim when xdim > 0 and the second by ydim when ydim > 0.
    void adimensionize(double xdim, double ydim);
    /// Grows the box by the offsets on every side; both corners become three-dimensional.
    virtual void offset(double offX, double offY, double offZ);

    std::string toString() const override;

    /// Saves the associations "mMinPoint" then "mMaxPoint".
    void saveToMetaClass(MM_Class& mclass) const override;
    /// Reads "mMinPoint" and "mMaxPoint"; a corner the document does not give as a point
    /// becomes the two-coordinate origin.
    void loadFromMetaClass(const MM_Class& mclass) override;

protected:
    GEO_Box();
    explicit GEO_Box(const GEO_Point& p);
    GEO_Box(const GEO_Point& min, const GEO_Point& max);
    GEO_Box(const GEO_Box& box);
    GEO_Box(const GEO_Point& origin, double width, double length, double height);
    ~GEO_Box() override;

private:
    /// Lowers the minimum corner to the maximum one and raises the maximum corner to the old
    /// minimum, so that a transform that swapped coordinates leaves an ordered box.
    void reorder();

    GEO_Point* mMinPoint;
    GEO_Point* mMaxPoint;
};
