/*
 * Builds and combines 4x4 transforms stored as sixteen named entries m11..m44, with translation in
 * the bottom row (m41..m43), so points are row vectors multiplied on the left. The factories start
 * from a default-constructed Transform3D and set only the entries they need. Translate, Scale and
 * Rotate use Transform3DConcat to put the new step before the given transform. The affine helpers
 * move the six entries of a 2D transform into and out of this layout.
 */
#include "platform/ui/Transform3D.h"

#include <cmath>

namespace ca {

bool Transform3D::operator==(const Transform3D& o) const {
    return m11 == o.m11 && m12 == o.m12 && m13 == o.m13 && m14 == o.m14 && m21 == o.m21 && m22 == o.m22 &&
           m23 == o.m23 && m24 == o.m24 && m31 == o.m31 && m32 == o.m32 && m33 == o.m33 && m34 == o.m34 &&
           m41 == o.m41 && m42 == o.m42 && m43 == o.m43 && m44 == o.m44;
}

// All sixteen entries are compared exactly, so a product that carries rounding error is not
// reported as the identity.
bool Transform3DIsIdentity(const Transform3D& t) { return t == Transform3DIdentity; }

Transform3D Transform3DMakeTranslation(double tx, double ty, double tz) {
    Transform3D t;
    t.m41 = tx;
    t.m42 = ty;
    t.m43 = tz;
    return t;
}

Transform3D Transform3DMakeScale(double sx, double sy, double sz) {
    Transform3D t;
    t.m11 = sx;
    t.m22 = sy;
    t.m33 = sz;
    return t;
}

Transform3D Transform3DMakeRotation(double angle, double x, double y, double z) {
    double len = std::sqrt(x * x + y * y + z * z);
    // A zero-length axis has no direction, so the identity is returned instead of dividing by
    // zero.
    if (len == 0) return Transform3DIdentity;
    x /= len;
    y /= len;
    z /= len;
    // Example: angle pi/2 about (0,0,1) gives c=0, s=1, k=1, so m12=1 and m21=-1, and the row
    // vector (1,0,0) maps to (0,1,0).
    double c = std::cos(angle), s = std::sin(angle), k = 1 - c;
    Transform3D t;
    t.m11 = x * x * k + c;
    t.m12 = x * y * k + z * s;
    t.m13 = x * z * k - y * s;
    t.m21 = y * x * k - z * s;
    t.m22 = y * y * k + c;
    t.m23 = y * z * k + x * s;
    t.m31 = z * x * k + y * s;
    t.m32 = z * y * k - x * s;
    t.m33 = z * z * k + c;
    return t;
}

// This is the plain matrix product a x b, so with row vectors a is applied first and b second.
// Example: a translation by (5,0,0) concatenated with a scale of 2 gives m41 = 5*2 = 10, so the
// point moves first and the result is then scaled.
Transform3D Transform3DConcat(const Transform3D& a, const Transform3D& b) {
    const double A[4][4] = {{a.m11, a.m12, a.m13, a.m14},
                            {a.m21, a.m22, a.m23, a.m24},
                            {a.m31, a.m32, a.m33, a.m34},
                            {a.m41, a.m42, a.m43, a.m44}};
    const double B[4][4] = {{b.m11, b.m12, b.m13, b.m14},
                            {b.m21, b.m22, b.m23, b.m24},
                            {b.m31, b.m32, b.m33, b.m34},
                            {b.m41, b.m42, b.m43, b.m44}};
    double R[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            R[i][j] = 0;
            for (int k = 0; k < 4; ++k) R[i][j] += A[i][k] * B[k][j];
        }
    return {R[0][0], R[0][1], R[0][2], R[0][3], R[1][0], R[1][1], R[1][2], R[1][3],
            R[2][0], R[2][1], R[2][2], R[2][3], R[3][0], R[3][1], R[3][2], R[3][3]};
}

Transform3D Transform3DTranslate(const Transform3D& t, double tx, double ty, double tz) {
    return Transform3DConcat(Transform3DMakeTranslation(tx, ty, tz), t);
}
Transform3D Transform3DScale(const Transform3D& t, double sx, double sy, double sz) {
    return Transform3DConcat(Transform3DMakeScale(sx, sy, sz), t);
}
Transform3D Transform3DRotate(const Transform3D& t, double angle, double x, double y, double z) {
    return Transform3DConcat(Transform3DMakeRotation(angle, x, y, z), t);
}

// Every entry that the 2D layout leaves unused must be exactly 0, or exactly 1 on the diagonal.
// Any z term, perspective entry or z scale other than 1 makes this false.
bool Transform3DIsAffine(const Transform3D& t) {
    return t.m13 == 0 && t.m14 == 0 && t.m23 == 0 && t.m24 == 0 && t.m31 == 0 && t.m32 == 0 && t.m33 == 1 &&
           t.m34 == 0 && t.m43 == 0 && t.m44 == 1;
}

Transform3D Transform3DMakeAffineTransform(const cg::AffineTransform& a) {
    Transform3D t;
    t.m11 = a.a;
    t.m12 = a.b;
    t.m21 = a.c;
    t.m22 = a.d;
    t.m41 = a.tx;
    t.m42 = a.ty;
    return t;
}

cg::AffineTransform Transform3DGetAffineTransform(const Transform3D& t) {
    // Only the six entries that Transform3DMakeAffineTransform writes are read; all the others are
    // ignored.
    return {t.m11, t.m12, t.m21, t.m22, t.m41, t.m42};
}

}  // namespace ca
