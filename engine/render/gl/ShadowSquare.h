#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// The square of ground the sun's shadow map covers: `reach` metres either side of a point `ahead`
// metres in front of the camera (level), seen along the light, `depth` metres deep either way.
// Its centre snaps to whole texels of the map so that shadow edges do not crawl as the camera moves.
class ShadowSquare {
public:
    ShadowSquare(const Vector3& eye, const Vector3& eyeForward, const Vector3& toLight, float reach, float ahead, float depth,
                 int mapSize);

    // World to the map's clip space.
    const Matrix4x4& lightSpace() const { return lightSpace_; }
    // The point the square is centred on, in the world.
    const Vector3& centre() const { return centre_; }
    // Whether anything inside `bounds` can land in the map: its sphere meets the square's volume.
    // Casters that fail cannot change a texel, so skipping them leaves the shadows as they are.
    bool Reaches(const Bounds& bounds) const;

private:
    Matrix4x4 worldToLight_;
    Matrix4x4 lightSpace_;
    Vector3 centre_;
    Vector3 lightCentre_;   // the snapped centre, in light space
    float reach_, depth_;
};

}  // namespace engine
