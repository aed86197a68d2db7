// Text forms of the elements of vectors and matrices, all through the locale-proof
// number helpers of common.
#include "LA_Object.h"

#include "COM_Complex.h"
#include "COM_Integer.h"
#include "COM_Real.h"

std::string LA_Object::elementToString(double x) {
    return COM_Real::toString(x, 8, 6);
}

std::string LA_Object::elementToString(const std::complex<double>& z) {
    return COM_Complex::toString(z, 7, 6);
}

std::string LA_Object::elementToString(std::uint32_t v) {
    return COM_Integer::toString(static_cast<std::int32_t>(v));
}
