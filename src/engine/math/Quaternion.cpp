/*
 * Builds, combines and reads back rotations, handing products, slerp and matrix conversion to glm.
 * Degenerate input such as a zero axis or direction yields the identity instead of NaN. Angle is
 * the shared measure for RotateTowards, and eulerAngles undoes the axis order that Euler applies.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// fmod keeps the sign of its input, so -90 stays -90 and needs a full turn added to reach 270.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative value can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    glm::quat qx = glm::angleAxis(xDeg * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(yDeg * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(zDeg * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
    // Applied z first, then x, then y.
    return Quaternion(qy * qx * qz);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // normalized() returns exactly zero for an axis too short to have a direction.
    if (n.sqrMagnitude() == 0.0f) {
        return identity();
    }
    return Quaternion(glm::angleAxis(degrees * Mathf::Deg2Rad, n.glm()));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = forward.normalized();
    if (z.sqrMagnitude() == 0.0f) {
        return identity();
    }
    // In these axes up cross forward is right: +y cross +z gives +x. Swapping the operands would
    // mirror the basis.
    Vector3 x = Vector3::Cross(up, z).normalized();
    if (x.sqrMagnitude() == 0.0f) {
        // Forward is parallel to up: any perpendicular will do; turn from +z.
        return FromToRotation(Vector3::forward(), z);
    }
    // Already unit length, since z and x are perpendicular unit vectors. This is the up direction
    // made square to forward.
    Vector3 y = Vector3::Cross(z, x);
    glm::mat3 basis(x.glm(), y.glm(), z.glm());
    return Quaternion(glm::quat_cast(basis)).normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) {
        return identity();
    }
    float d = Vector3::Dot(a, b);
    // Near opposite directions both the cross product and 1 + d shrink to zero, so the formula
    // below loses its axis. Any perpendicular axis serves for a half turn.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // Happens when a lies along the x axis; up is then certain to be perpendicular enough.
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up(), a);
        }
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
    // quaternion up to scale. From +z to +x this gives (0, 1, 0, 1), normalised to a yaw of 90.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    return Quaternion(glm::inverse(q.glm()));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return Quaternion(glm::slerp(a.glm(), b.glm(), Mathf::Clamp01(t))).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (Dot(a, b) < 0.0f) {
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
    }
    Quaternion r(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t);
    return r.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q measure alike, and the cap keeps rounding from pushing
    // acos out of its domain.
    float d = Mathf::Min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Angles below about 0.16 degrees read as zero, because acos is imprecise near 1.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also prevents a division by zero below.
    if (angle == 0.0f) {
        return to;
    }
    // Rotations 90 degrees apart with a limit of 30 give a fraction of one third.
    return Slerp(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Columns of the rotation matrix R = Ry * Rx * Rz.
    Vector3 cx = q * Vector3::right();
    Vector3 cy = q * Vector3::up();
    Vector3 cz = q * Vector3::forward();
    // The forward column is (cos x sin y, -sin x, cos x cos y), so its y gives the pitch and the
    // other two the yaw. Clamping guards asin against rounding.
    float sinX = Mathf::Clamp(-cz.y, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Within about 0.8 degrees of vertical cos x nearly vanishes, leaving too little in these
    // terms to separate yaw from roll.
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(cz.x, cz.z);
        z = std::atan2(cx.y, cy.y);
    } else {
        // Looking straight up or down: roll folds into yaw.
        y = std::atan2(-cx.z, cx.x);
        z = 0.0f;
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) {
        return identity();
    }
    return {x / m, y / m, z / m, w / m};
}

// The right operand is applied first: (a * b) * v equals a * (b * v).
Quaternion Quaternion::operator*(Quaternion o) const {
    return Quaternion(glm() * o.glm());
}

// Expects a unit quaternion, as nothing is normalised here.
Vector3 Quaternion::operator*(Vector3 v) const {
    return Vector3(glm() * v.glm());
}

bool Quaternion::operator==(Quaternion o) const {
    // Assumes both are unit length; a scaled quaternion would shift the dot product.
    return std::fabs(Dot(*this, o)) > 0.999999f;
}

}  // namespace engine
