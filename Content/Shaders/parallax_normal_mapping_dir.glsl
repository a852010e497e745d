Parallax normal mapping lit by a directional light (light 0, whose position
is a direction in eye space). The three programs share their code line for
line; only the light's direction, its falloff and its cone differ.

[vert]
#version 110

varying vec2 texCoord;
varying vec3 lightDir;  // tangent space, towards the light
varying vec3 viewDir;   // tangent space, towards the eye

void main()
{
    gl_Position = ftransform();
    texCoord = gl_MultiTexCoord0.st;

    // Tangent frame in eye space; texture coordinate set 1 holds the tangent
    // and, in w, the sign of the bitangent.
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    vec3 t = normalize(gl_NormalMatrix * gl_MultiTexCoord1.xyz);
    vec3 b = cross(n, t) * gl_MultiTexCoord1.w;

    vec3 eyePos = vec3(gl_ModelViewMatrix * gl_Vertex);
    vec3 l = gl_LightSource[0].position.xyz;
    vec3 v = -eyePos;
    lightDir = vec3(dot(l, t), dot(l, b), dot(l, n));
    viewDir = vec3(dot(v, t), dot(v, b), dot(v, n));
}

[frag]
#version 110
#extension GL_ARB_shader_texture_lod : enable

uniform sampler2D colorMap;
uniform sampler2D normalMap;
uniform sampler2D heightMap;
uniform float scale;
uniform float bias;
uniform int enableParallax;

varying vec2 texCoord;
varying vec3 lightDir;
varying vec3 viewDir;

// Light that reaches every pixel, as a fraction of the surface colour, so a
// face that the light misses stays readable.
const float AMBIENT = 0.3;
// Blinn-Phong highlight: the brick faces have a dull sheen, the mortar
// almost none.
const float BRICK_SPECULAR = 0.2;
const float MORTAR_SPECULAR = 0.03;
const float SHININESS = 40.0;

// Height of the relief: 0 deep in the mortar, 1 on the highest brick face.
float heightAt(vec2 uv)
{
    return texture2D(heightMap, uv).r;
}

#ifdef VIEW_READS
// Height-map reads of the marches at this pixel, for the reads view.
float heightReads = 0.0;
#endif

// The height at uv filtered for the footprint (dx, dy) of the pixel's own
// texture coordinate. The marches read it in loops whose exit differs from
// pixel to pixel, where implicit derivatives (and so the mip level) are
// undefined. A driver without GL_ARB_shader_texture_lod takes the implicit
// lookup.
float heightAlong(vec2 uv, vec2 dx, vec2 dy)
{
#ifdef VIEW_READS
    heightReads += 1.0;
#endif
#ifdef GL_ARB_shader_texture_lod
    return texture2DGradARB(heightMap, uv, dx, dy).r;
#else
    return heightAt(uv);
#endif
}

// Offset-limited parallax: shifts uv along the view by the height at uv,
// scaled and biased (high relief towards the eye, deep mortar away from it),
// without dividing by v.z, so grazing views do not swim. v is the unit
// direction to the eye in tangent space.
vec2 parallaxCoord(vec2 uv, vec3 v)
{
    return uv + (heightAt(uv) * scale + bias) * v.xy;
}

// Parallax occlusion mapping. The relief is the volume between height 0
// ("bias" texture units off the face, where offset parallax puts it too) and
// height 1 ("scale" + "bias"); the eye ray enters it at the top and is
// marched down until it passes under the height field, in more steps the
// flatter it looks along the face, then refined between the last two steps.
// Every loop's count depends on the pixel: a software renderer unrolls a loop
// of fixed count and then reads all its lookups for every pixel, even where
// the technique is not in use.
const float MIN_STEPS = 8.0;         // looking straight at the face
const float MAX_STEPS = 32.0;        // at grazing angles
const float MIN_RAY_Z = 0.2;         // holds the ray's run along the face to 5 x "scale"
const int REFINE_STEPS = 2;          // secant steps in the last interval
const float MIN_SHADOW_STEPS = 1.0;  // light high above the face, or the point high in the relief
const float MAX_SHADOW_STEPS = 8.0;  // light at a grazing angle over deep relief
const float SHADOW_STEPS_PER_FOOTPRINT = 0.5;  // shadow steps per pixel footprint of the run to the light
const float SHADOW_SOFTNESS = 8.0;

// The texture coordinate where the ray through uv towards the eye (v, unit,
// tangent space) meets the height field, with the height there in z.
// One loop reads the height once a turn: first down the ray a step at a
// time, from one step under the top (nothing rises above height 1, so the
// gap there is taken as one step), then, once the ray is under the field,
// secant steps: each reads the height where the straight line between the
// gaps at the interval's ends crosses zero and moves the end on that side
// there, which finds a brick's side or its rounded edge to a small fraction
// of a step; that line's crossing between the last ends is the hit.
// Every lookup is filtered at the level of the unshifted coordinate (dx, dy
// its derivatives): the shifted coordinates' own derivatives jump where the
// ray slips past a brick's edge and pick levels far too coarse, which gave
// serrated brick sides close up and dark specks that sparkle far away.
vec3 occlusionCoord(vec2 uv, vec3 v, vec2 dx, vec2 dy)
{
    float steps = floor(mix(MAX_STEPS, MIN_STEPS, clamp(v.z, 0.0, 1.0)) + 0.5);
    vec2 run = v.xy / max(v.z, MIN_RAY_Z) * scale;  // from height 1 down to 0
    vec2 stride = run / steps;
    float stepHeight = 1.0 / steps;

    vec2 above = uv + v.xy / max(v.z, MIN_RAY_Z) * (scale + bias), below = above;
    float aboveRay = 1.0, belowRay = 1.0;
    float aboveGap = stepHeight, belowGap = 0.0;
    vec2 p = above - stride;
    float rayHeight = 1.0 - stepHeight;
    int refined = -1;  // -1 while marching down
    for (int i = 1; i <= int(steps) + REFINE_STEPS; ++i) {
        float gap = rayHeight - heightAlong(p, dx, dy);
        if (refined < 0 && gap > 0.0 && i < int(steps)) {
            above = p;
            aboveRay = rayHeight;
            aboveGap = gap;
            p -= stride;
            rayHeight -= stepHeight;
            continue;
        }
        if (gap > 0.0) {
            above = p;
            aboveRay = rayHeight;
            aboveGap = gap;
        } else {
            below = p;
            belowRay = rayHeight;
            belowGap = -gap;
        }
        if (++refined == REFINE_STEPS)
            break;
        float w = aboveGap / max(aboveGap + belowGap, 1e-5);
        p = mix(above, below, w);
        rayHeight = mix(aboveRay, belowRay, w);
    }
    float w = clamp(aboveGap / max(aboveGap + belowGap, 1e-5), 0.0, 1.0);
    return vec3(mix(above, below, w), mix(aboveRay, belowRay, w));
}

// Soft self-shadow at uv (height h) for the light l (unit, tangent space): 1
// where nothing blocks the light, down to 0 where the relief between the
// point and the light rises above the light's ray; blockers near the point
// shadow harder than far ones. The steps along the run to height 1 lie about
// two pixel footprints (dx, dy) apart, so a high light or a point high in the
// relief takes few; the loop ends once the light is fully blocked, and a face
// turned away from the light, which gets no direct light, takes none.
float occlusionShadow(vec2 uv, float h, vec3 l, vec2 dx, vec2 dy)
{
    if (l.z <= 0.0)
        return 1.0;
    vec2 run = l.xy / max(l.z, MIN_RAY_Z) * scale * (1.0 - h);  // up to height 1
    float footprint = max(max(length(dx), length(dy)), 1e-6);
    float steps = clamp(ceil(length(run) / footprint * SHADOW_STEPS_PER_FOOTPRINT), MIN_SHADOW_STEPS,
                        MAX_SHADOW_STEPS);
    float blocked = 0.0;
    for (int i = 1; i <= int(steps); ++i) {
        float t = float(i) / steps;
        float above = heightAlong(uv + run * t, dx, dy) - (h + (1.0 - h) * t);
        blocked = max(blocked, above * (1.0 - t));
        if (blocked * SHADOW_SOFTNESS >= 1.0)
            break;
    }
    return 1.0 - clamp(blocked * SHADOW_SOFTNESS, 0.0, 1.0);
}

// Diffuse plus specular from the unit direction l to the light. The face
// itself (normal (0, 0, 1) here) must face the light too, or its normal map
// gets nothing.
vec3 directLight(vec3 albedo, float height, vec3 n, vec3 l, vec3 v)
{
    float selfShadow = clamp(4.0 * l.z, 0.0, 1.0);
    float diffuse = max(dot(n, l), 0.0);
    float gloss = mix(MORTAR_SPECULAR, BRICK_SPECULAR, smoothstep(0.3, 0.8, height));
    float specular = diffuse > 0.0 ? gloss * pow(max(dot(n, normalize(l + v)), 0.0), SHININESS) : 0.0;
    return (albedo * diffuse + specular) * gl_FrontLightProduct[0].diffuse.rgb * selfShadow;
}

// The ambient floor, dimmer down in the joints and on steep edges, where
// less of the surroundings reaches.
vec3 ambientLight(vec3 albedo, float height, vec3 n)
{
    return albedo * AMBIENT * mix(0.5, 1.0, height) * (0.6 + 0.4 * n.z);
}

// The views that D cycles show what the technique computed instead of the
// lit picture; the demo builds each as a program of its own (a VIEW_...
// define), so the lit picture pays nothing for them.
// The most height-map reads a pixel can take: the march's steps, its
// refinement and the shadow's steps (the reads view's red, and its legend).
const float MAX_HEIGHT_READS = 42.0;  // MAX_STEPS + REFINE_STEPS + MAX_SHADOW_STEPS

// Dark blue for none, then blue, green, yellow, red for the most.
vec3 heat(float t)
{
    float x = clamp(t, 0.0, 1.0) * 4.0;
    vec3 c0 = vec3(0.0, 0.0, 0.35), c1 = vec3(0.0, 0.45, 1.0), c2 = vec3(0.0, 0.85, 0.2);
    vec3 c3 = vec3(1.0, 0.9, 0.0), c4 = vec3(1.0, 0.0, 0.0);
    if (x < 1.0)
        return mix(c0, c1, x);
    if (x < 2.0)
        return mix(c1, c2, x - 1.0);
    if (x < 3.0)
        return mix(c2, c3, x - 2.0);
    return mix(c3, c4, x - 3.0);
}

void main()
{
    vec3 v = normalize(viewDir);
    vec3 l = normalize(lightDir);
    // The relief under this pixel, as the parallax offset takes it: the same
    // lookup as in parallaxCoord, which the compiler then reuses.
    float height = heightAt(texCoord);
    vec2 uv = texCoord;
    float occlusion = 1.0;  // of the direct light, by the relief
    // The demo builds one program per technique from this file, with a define
    // after "#version"; without one it is offset parallax while
    // "enableParallax" is 1.
#if defined(TECHNIQUE_OCCLUSION)
    // The height lookups in the marches take these derivatives, found here
    // in uniform control flow.
    vec2 dx = dFdx(texCoord), dy = dFdy(texCoord);
    vec3 hit = occlusionCoord(texCoord, v, dx, dy);
    uv = hit.xy;
    height = hit.z;
    occlusion = occlusionShadow(uv, hit.z, l, dx, dy);
#elif !defined(TECHNIQUE_PLAIN)
    if (enableParallax != 0)
        uv = parallaxCoord(uv, v);
#endif

    vec4 color = texture2D(colorMap, uv);
    vec3 n = normalize(texture2D(normalMap, uv).rgb * 2.0 - 1.0);

    vec3 direct = directLight(color.rgb, height, n, l, v) * occlusion;
    vec3 ambient = ambientLight(color.rgb, height, n);
#if defined(VIEW_HEIGHT)
    gl_FragColor = vec4(vec3(height), 1.0);
#elif defined(VIEW_NORMAL)
    gl_FragColor = vec4(n * 0.5 + 0.5, 1.0);
#elif defined(VIEW_READS)
#if defined(TECHNIQUE_OCCLUSION)
    gl_FragColor = vec4(heat(heightReads / MAX_HEIGHT_READS), 1.0);
#else
    gl_FragColor = vec4(heat(1.0 / MAX_HEIGHT_READS), 1.0);  // the one lookup at texCoord
#endif
#elif defined(VIEW_SHADOW)
    gl_FragColor = vec4(vec3(occlusion), 1.0);
#else
    gl_FragColor = vec4(ambient + direct, gl_FrontMaterial.diffuse.a * color.a);
#endif
}
