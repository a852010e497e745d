Parallax normal mapping lit by a spot light (light 0) with a soft edge from
"cosInnerCone" to "cosOuterCone" around its spot direction, fading out at
"lightRadius" from the light. The technique is parallax_technique.glsl's;
this file holds what is the light's own.

[vert]
#version 110

varying vec3 spotDir;  // tangent space, the light's axis

// From the vertex to the light's place; its length is the distance.
vec3 towardsLight(vec3 eyePos)
{
    return gl_LightSource[0].position.xyz - eyePos;
}

// The light's axis in tangent space, for its cone.
void lightFrame(vec3 t, vec3 b, vec3 n)
{
    vec3 s = gl_LightSource[0].spotDirection;
    spotDir = vec3(dot(s, t), dot(s, b), dot(s, n));
}

#include "parallax_technique.glsl"

[frag]
#version 110
#extension GL_ARB_shader_texture_lod : enable

uniform float lightRadius;
uniform float cosInnerCone;
uniform float cosOuterCone;

varying vec3 spotDir;

// 1 at the light, fading to 0 at lightRadius.
float falloff(float distance)
{
    float d = distance / lightRadius;
    return clamp(1.0 - d * d, 0.0, 1.0);
}

// 1 inside the inner cone, 0 outside the outer one, smooth between.
float cone(vec3 l)
{
    return smoothstep(cosOuterCone, cosInnerCone, dot(-l, normalize(spotDir)));
}

// Falloff and cone dim the direct light only; the ambient floor stays. l is
// the direction to the light in the frame of the pixel's own face, where
// spotDir is given.
vec3 reaching(vec3 direct, float distance, vec3 l)
{
    return direct * falloff(distance) * cone(l);
}

#include "parallax_technique.glsl"
