Parallax normal mapping lit by a directional light (light 0, whose position
is a direction in eye space). The three programs share their code line for
line; only the light's direction, its falloff and its cone differ.

[vert]
#version 110

varying vec2 texCoord;
varying vec3 lightDir;  // tangent space, towards the light
varying vec3 viewDir;   // tangent space, towards the eye

#if defined(TECHNIQUE_OCCLUSION)
uniform float scale;
uniform float bias;

// Object space, for the march across the faces' edges.
varying vec3 objectPos;     // on the cube drawn enlarged
varying float objectFace;   // the face's index in the face arrays, the same at its four corners
uniform vec4 faceHeight[6];
varying vec3 objectView;    // towards the eye
varying vec3 objectLight;   // towards the light

// The cube's faces lie 1 from its centre and span one texture unit over 2
// object units; the draw reaches this much past the relief's top.
const float OBJECT_UNITS_PER_TEXTURE_UNIT = 2.0;
const float DRAW_MARGIN = 0.01;  // object units
#endif

void main()
{
#if defined(TECHNIQUE_OCCLUSION)
    // Relief that rises above the faces reaches past the cube's outline: the
    // cube is drawn that much larger, so that every pixel the carved solid
    // covers is drawn (only front faces are, back faces being culled).
    float grow = OBJECT_UNITS_PER_TEXTURE_UNIT * max(0.0, scale + bias) + DRAW_MARGIN;
    vec4 vertex = vec4(gl_Vertex.xyz * (1.0 + grow), 1.0);
    gl_Position = gl_ModelViewProjectionMatrix * vertex;
#else
    vec4 vertex = gl_Vertex;
    gl_Position = ftransform();
#endif
    texCoord = gl_MultiTexCoord0.st;

    // Tangent frame in eye space; texture coordinate set 1 holds the tangent
    // and, in w, the sign of the bitangent.
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    vec3 t = normalize(gl_NormalMatrix * gl_MultiTexCoord1.xyz);
    vec3 b = cross(n, t) * gl_MultiTexCoord1.w;

    vec3 eyePos = vec3(gl_ModelViewMatrix * vertex);
    vec3 l = gl_LightSource[0].position.xyz;
    vec3 v = -eyePos;
    lightDir = vec3(dot(l, t), dot(l, b), dot(l, n));
    viewDir = vec3(dot(v, t), dot(v, b), dot(v, n));
#if defined(TECHNIQUE_OCCLUSION)
    objectPos = vertex.xyz;
    float best = -2.0;
    for (int f = 0; f < 6; ++f) {
        float along = dot(gl_Normal, faceHeight[f].xyz);
        if (along > best) {
            best = along;
            objectFace = float(f);
        }
    }
    objectView = vec3(gl_ModelViewMatrixInverse * vec4(v, 0.0));
    objectLight = vec3(gl_ModelViewMatrixInverse * vec4(l, 0.0));
#endif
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

#if defined(TECHNIQUE_OCCLUSION)
// The cube's six faces in object space, from its vertex table: the height
// over the face's plane in texture units, dot(p, xyz) + w; the tangent and
// the sign of the bitangent; the texture coordinates s and t of a point on
// the plane, dot(p, xyz) + w each.
uniform vec4 faceHeight[6];
uniform vec4 faceTangent[6];
uniform vec4 faceCoordS[6];
uniform vec4 faceCoordT[6];
// The colour and normal maps again, read without anisotropy.
uniform sampler2D colorMapByLevel;
uniform sampler2D normalMapByLevel;

varying vec3 objectPos;
varying float objectFace;
varying vec3 objectView;
varying vec3 objectLight;
#endif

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

// The march's steps for the view v (unit, tangent space).
float marchSteps(vec3 v)
{
    return floor(mix(MAX_STEPS, MIN_STEPS, clamp(v.z, 0.0, 1.0)) + 0.5);
}

#if defined(TECHNIQUE_OCCLUSION)
// The carved solid: the cube with every face's relief cut into it (and, where
// a height rises above the face, built onto it). Each face's relief is the
// one the march reads, placed over that face; beyond the face's edges its
// edge row of texels carries on outwards. A point is empty where it lies
// above the relief of any face, so the solid is what the six reliefs leave
// of a block; a face's relief reaches down to its lowest height,
// min(bias, scale + bias), and a point deeper under every face is solid.
// Near an edge or a corner the march's line (the pixel's own line) is
// marched against every face whose relief it crosses, in the same loop, and
// takes the texture coordinate, height and frame of the face whose relief it
// meets.
// A brute-force reference of this program raises MIN_STEPS, MAX_STEPS,
// MAX_EDGE_STEPS, REFINE_STEPS, MIN_SHADOW_STEPS and MAX_SHADOW_STEPS.
const int FACES = 6;
const float MAX_EDGE_STEPS = 96.0;  // march steps of a line near an edge

// The value at p of an affine map given as a row of the face arrays.
float affine(vec4 row, vec3 p)
{
    return dot(p, row.xyz) + row.w;
}

// Height of p over face's plane, in texture units.
float heightOver(int face, vec3 p)
{
    return affine(faceHeight[face], p);
}

// The texture coordinate at p of the face whose rows s and t are; beyond the
// face's edges its edge row carries on.
vec2 coordAt(vec4 s, vec4 t, vec3 p)
{
    return clamp(vec2(affine(s, p), affine(t, p)), 0.0, 1.0);
}

vec2 coordOn(int face, vec3 p)
{
    return coordAt(faceCoordS[face], faceCoordT[face], p);
}

vec3 faceNormal(int face)
{
    return normalize(faceHeight[face].xyz);
}

// An object-space direction in face's tangent frame, and back.
vec3 intoFace(int face, vec3 d)
{
    vec3 n = faceNormal(face), t = faceTangent[face].xyz, b = cross(n, t) * faceTangent[face].w;
    return vec3(dot(d, t), dot(d, b), dot(d, n));
}

vec3 outOfFace(int face, vec3 d)
{
    vec3 n = faceNormal(face), t = faceTangent[face].xyz, b = cross(n, t) * faceTangent[face].w;
    return d.x * t + d.y * b + d.z * n;
}

// The object-space step along the line from face towards d (unit, face's
// tangent space) per texture unit of height gained over the face, its run
// along the face held as the march holds it.
vec3 lineUp(int face, vec3 d)
{
    return outOfFace(face, vec3(d.xy / max(d.z, MIN_RAY_Z), 1.0)) / length(faceHeight[face].xyz);
}

// The pixel's footprint (dpx, dpy: the derivatives of its point on its own
// face) carried along the view r onto face's plane, in face's texture
// coordinates: the level a lookup on that face is filtered at.
void footprintOn(int face, vec3 r, vec3 dpx, vec3 dpy, out vec2 dx, out vec2 dy)
{
    vec3 n = faceNormal(face);
    float along = dot(r, n);
    along = along >= 0.0 ? max(along, MIN_RAY_Z) : min(along, -MIN_RAY_Z);
    vec3 ex = dpx - r * (dot(dpx, n) / along), ey = dpy - r * (dot(dpy, n) / along);
    dx = vec2(dot(ex, faceCoordS[face].xyz), dot(ex, faceCoordT[face].xyz));
    dy = vec2(dot(ey, faceCoordS[face].xyz), dot(ey, faceCoordT[face].xyz));
}

// The colour or normal map at uv filtered for the footprint (dx, dy), read
// through a unit without anisotropy.
vec4 pictureAt(sampler2D map, vec2 uv, vec2 dx, vec2 dy)
{
#ifdef GL_ARB_shader_texture_lod
    return texture2DGradARB(map, uv, dx, dy);
#else
    return texture2D(map, uv);
#endif
}

// g where it is a finite footprint smaller than the texture, else 0.
vec2 saneFootprint(vec2 g)
{
    return abs(g.x) <= 1.0 && abs(g.y) <= 1.0 ? g : vec2(0.0);
}

// A face other than the marched one whose relief reaches a segment of a
// line: its rows of the face arrays and the pixel's footprint on it (dx in
// xy, dy in zw). The marches' loops read faces from these copies: indexing
// the uniform arrays by a pixel's face inside a loop made llvmpipe's frame
// many times as long.
struct ReachFace {
    int index;
    vec4 height, coordS, coordT, footprint;
};

// The other faces whose relief reaches a segment (at most two on a cube,
// at a corner); none away from the edges.
struct Reach {
    int count;
    ReachFace first, second;
};

// The faces other than face whose relief reaches the segment from a to b
// (each face's height is linear along it). The faces are picked first and
// their rows copied after, once each: a copy in the loop over the faces is
// made for all six.
ReachFace reachFace(int face, vec3 r, vec3 dpx, vec3 dpy)
{
    vec2 dx, dy;
    footprintOn(face, r, dpx, dpy, dx, dy);
    return ReachFace(face, faceHeight[face], faceCoordS[face], faceCoordT[face], vec4(dx, dy));
}

Reach reachOf(int face, vec3 a, vec3 b, vec3 r, vec3 dpx, vec3 dpy)
{
    float lowest = min(bias, scale + bias);
    int count = 0, first = face, second = face;
    for (int f = 0; f < FACES; ++f) {
        if (f == face || max(heightOver(f, a), heightOver(f, b)) < lowest)
            continue;
        if (count == 0)
            first = f;
        else
            second = f;
        count += count < 2 ? 1 : 0;
    }
    return Reach(count, reachFace(first, r, dpx, dpy), reachFace(second, r, dpx, dpy));
}

// The other face a turn of a march reads: the first or the second in reach.
ReachFace turnFace(Reach others, int turn)
{
    return turn == 1 ? others.first : others.second;
}

// How far p lies above other's relief, or, where that relief does not reach
// down to p, above its lowest height, in the march's height units (texture
// units over "scale"); h is other's height read at p.
float gapOver(ReachFace other, vec3 p, float h)
{
    float over = affine(other.height, p);
    float lowest = min(bias, scale + bias);
    float above = over >= lowest ? over - (h * scale + bias) : over - lowest;
    return above / (abs(scale) > 1e-4 ? scale : 1e-4);
}

// Where the line of the ray through uv towards the eye (v, unit, tangent
// space of the pixel's face; q its point on the face, up its object-space
// step per texture unit of height) meets the carved solid: the pixel's
// texture coordinate on its own face and the height there in z; cut is the
// face met (-1: the pixel's own; entry where the first step is inside), met
// false where the line leaves the solid's bounds without meeting it.
// One loop reads the height once a turn: first down the ray a step at a
// time, from one step under the top (nothing rises above height 1, so the
// gap there is taken as one step), then, once the ray is under the field,
// secant steps: each reads the height where the straight line between the
// gaps at the interval's ends crosses zero and moves the end on that side
// there, which finds a brick's side or its rounded edge to a small fraction
// of a step; that line's crossing between the last ends is the hit.
// Near an edge (others in reach) a point takes a turn for each face in
// reach, the gap there being the largest of their gaps, the steps are short
// enough for the fastest rising face, and the line goes on to lastRay (where
// it leaves the solid's bounds or passes under every relief) before it
// misses; away from the edges the march reads just what it always did.
// Every lookup is filtered at the level of the unshifted coordinate (dx, dy
// its derivatives): the shifted coordinates' own derivatives jump where the
// ray slips past a brick's edge and pick levels far too coarse, which gave
// serrated brick sides close up and dark specks that sparkle far away.
vec3 occlusionCoord(vec2 uv, vec3 v, vec2 dx, vec2 dy, vec3 q, vec3 up, Reach others, float lastRay, int entry,
                    out int cut, out bool met)
{
    float steps = marchSteps(v);
    vec2 run = v.xy / max(v.z, MIN_RAY_Z) * scale;  // from height 1 down to 0
    vec2 stride = run / steps;
    float stepHeight = 1.0 / steps;
    float points = steps;
    bool edge = others.count > 0;
    float lowest = min(bias, scale + bias);
    if (edge) {
        float fastest = max(1.0, abs(dot(up, others.first.height.xyz)));
        if (others.count > 1)
            fastest = max(fastest, abs(dot(up, others.second.height.xyz)));
        points = clamp(ceil((1.0 - lastRay) * steps * fastest), 1.0, MAX_EDGE_STEPS);
        stepHeight = (1.0 - lastRay) / points;
        stride = run * stepHeight;
    }

    vec2 above = uv + v.xy / max(v.z, MIN_RAY_Z) * (scale + bias), below = above;
    float aboveRay = 1.0, belowRay = 1.0;
    float aboveGap = stepHeight, belowGap = 0.0;
    int aboveCut = entry;
    vec2 p = above - stride;
    float rayHeight = 1.0 - stepHeight;
    int refined = -1;  // -1 while marching down
    int point = 1;
    int turn = 0;  // 0: the pixel's face; 1, 2: the others in reach
    float pointGap = 0.0;
    int pointCut = -1;
    met = true;
    for (int i = 1; i <= (int(points) + REFINE_STEPS) * (1 + others.count); ++i) {
        // One read a turn, of the face whose turn it is.
        ReachFace other = turnFace(others, turn);
        vec3 x = q + up * (rayHeight * scale + bias);
        vec2 at = edge ? clamp(p, 0.0, 1.0) : p, atX = dx, atY = dy;
        if (turn > 0) {
            at = coordAt(other.coordS, other.coordT, x);
            atX = other.footprint.xy;
            atY = other.footprint.zw;
        }
        float h = heightAlong(at, atX, atY);
        float gap = rayHeight - h;
        if (turn > 0)
            gap = gapOver(other, x, h);
        else if (edge && rayHeight * scale + bias < lowest)
            gap = (rayHeight * scale + bias - lowest) / scale;  // under its face's lowest height
        if (turn == 0 || gap > pointGap) {
            pointGap = gap;
            pointCut = turn > 0 ? other.index : -1;
        }
        if (turn < others.count) {
            ++turn;
            continue;
        }
        turn = 0;
        gap = pointGap;

        if (refined < 0 && gap > 0.0 && point < int(points)) {
            above = p;
            aboveRay = rayHeight;
            aboveGap = gap;
            aboveCut = pointCut;
            p -= stride;
            rayHeight -= stepHeight;
            ++point;
            continue;
        }
        if (refined < 0 && gap > 0.0 && edge) {
            met = false;  // out of the solid's bounds
            break;
        }
        if (gap > 0.0) {
            above = p;
            aboveRay = rayHeight;
            aboveGap = gap;
            aboveCut = pointCut;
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
    cut = aboveCut;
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
// Near an edge the run (from x, object space, along rise) is marched against
// the carved solid: a point takes a turn for each face in reach, and is as
// deep inside the solid as it is under the relief nearest above it.
float occlusionShadow(vec2 uv, float h, vec3 l, vec2 dx, vec2 dy, vec3 x, vec3 rise, Reach others)
{
    if (l.z <= 0.0)
        return 1.0;
    vec2 run = l.xy / max(l.z, MIN_RAY_Z) * scale * (1.0 - h);  // up to height 1
    float footprint = max(max(length(dx), length(dy)), 1e-6);
    float steps = clamp(ceil(length(run) / footprint * SHADOW_STEPS_PER_FOOTPRINT), MIN_SHADOW_STEPS,
                        MAX_SHADOW_STEPS);
    bool edge = others.count > 0;
    float blocked = 0.0;
    int point = 1;
    int turn = 0;
    float inside = 0.0;
    for (int i = 1; i <= int(steps) * (1 + others.count); ++i) {
        float t = float(point) / steps;
        ReachFace other = turnFace(others, turn);
        vec3 y = x + rise * t;
        vec2 at = uv + run * t, atX = dx, atY = dy;
        if (edge)
            at = clamp(at, 0.0, 1.0);
        if (turn > 0) {
            at = coordAt(other.coordS, other.coordT, y);
            atX = other.footprint.xy;
            atY = other.footprint.zw;
        }
        float height = heightAlong(at, atX, atY);
        float under = height - (h + (1.0 - h) * t);
        if (turn > 0)
            under = -gapOver(other, y, height);
        inside = turn == 0 ? under : min(inside, under);
        if (turn < others.count) {
            ++turn;
            continue;
        }
        turn = 0;
        ++point;
        blocked = max(blocked, inside * (1.0 - t));
        if (blocked * SHADOW_SOFTNESS >= 1.0)
            break;
    }
    return 1.0 - clamp(blocked * SHADOW_SOFTNESS, 0.0, 1.0);
}

// Where the line q + up * s (s the height over face's plane in texture units)
// leaves the solid's bounds or passes under every face's relief, in the
// march's height units over face: the lowest point a march near an edge
// reaches. entry is the face whose top the line crosses last on its way
// down into the bounds (-1: face's own), the face met where the march's
// first step is already inside.
float lastRayOf(int face, vec3 q, vec3 up, out int entry)
{
    float top = max(bias, scale + bias), lowest = min(bias, scale + bias);
    float enter = top - heightOver(face, q), leave = -1e6, deepEnter = 1e6, deepLeave = -1e6;
    entry = -1;
    for (int f = 0; f < FACES; ++f) {
        float start = heightOver(f, q), rate = dot(up, faceHeight[f].xyz);
        if (rate > 0.0) {
            if (f != face && (top - start) / rate < enter) {
                enter = (top - start) / rate;
                entry = f;
            }
            deepEnter = min(deepEnter, (lowest - start) / rate);
        } else if (rate < 0.0) {
            leave = max(leave, (top - start) / rate);
            deepLeave = max(deepLeave, (lowest - start) / rate);
        }
    }
    float end = deepEnter > deepLeave ? max(leave, deepEnter) : leave;
    return (end - bias) / (abs(scale) > 1e-4 ? scale : 1e-4);
}
#endif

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
// The most height-map reads a pixel away from the edges can take: the
// march's steps, its refinement and the shadow's steps (the reads view's
// red, and its legend). Near an edge the marches read every face whose
// relief they cross, and may take more (red too).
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
    float lightDistance = length(lightDir);
    // The relief under this pixel, as the parallax offset takes it: the same
    // lookup as in parallaxCoord, which the compiler then reuses.
    float height = heightAt(texCoord);
    vec2 uv = texCoord;
    float occlusion = 1.0;  // of the direct light, by the relief
    // The direction to the light in the frame of the pixel's own face (the
    // spot light's axis is given in it); l and v may turn to another face's.
    vec3 faceLight = l;
    // The demo builds one program per technique from this file, with a define
    // after "#version"; without one it is offset parallax while
    // "enableParallax" is 1.
#if defined(TECHNIQUE_OCCLUSION)
    // The pixel lies on the cube drawn enlarged: q is where its eye ray meets
    // its face's plane, the point the other techniques draw. Its texture
    // coordinate and the derivatives the marches' lookups take are found
    // here, in uniform control flow.
    int face = int(objectFace + 0.5);
    vec3 r = normalize(objectView);
    vec3 q = objectPos - r * (heightOver(face, objectPos) / dot(r, faceHeight[face].xyz));
    vec3 dpx = dFdx(q), dpy = dFdy(q);
    uv = vec2(dot(q, faceCoordS[face].xyz) + faceCoordS[face].w, dot(q, faceCoordT[face].xyz) + faceCoordT[face].w);
    vec2 dx = dFdx(uv), dy = dFdy(uv);
    vec3 lo = objectLight + (objectPos - q) * gl_LightSource[0].position.w;  // from q
    lightDistance = length(lo);
    lo /= lightDistance;
    v = intoFace(face, r);
    l = intoFace(face, lo);
    faceLight = l;
    vec3 up = lineUp(face, v);
    // The line's reach: near an edge it may meet a neighbour's relief, or
    // nothing, and the march takes a turn for each face it can meet.
    int entry;
    float lastRay = lastRayOf(face, q, up, entry);
    Reach others = reachOf(face, q + up * (scale + bias), q + up * (lastRay * scale + bias), r, dpx, dpy);
    int cut;
    bool met;
    vec3 hit = occlusionCoord(uv, v, dx, dy, q, up, others, lastRay, entry, cut, met);
    uv = hit.xy;
    height = hit.z;
    vec3 x = q + up * (height * scale + bias);  // the point found, object space
    // 0 where the line misses the solid: the draw blends the pixel away,
    // which llvmpipe drew faster than a discard.
    float cover = 1.0;
    if (others.count > 0) {
        if (cut >= 0)
            face = cut;
        if (!met) {
            cover = 0.0;
            x = q;
        }
        uv = coordOn(face, x);
        footprintOn(face, r, dpx, dpy, dx, dy);
        height = scale != 0.0 ? clamp((heightOver(face, x) - bias) / scale, 0.0, 1.0) : 0.0;
        v = intoFace(face, r);
        l = intoFace(face, lo);
    }
    vec3 rise = lineUp(face, l) * (max(bias, scale + bias) - heightOver(face, x));
    occlusion = occlusionShadow(uv, height, l, dx, dy, x, rise, reachOf(face, x, x + rise, r, dpx, dpy));
#elif !defined(TECHNIQUE_PLAIN)
    if (enableParallax != 0)
        uv = parallaxCoord(uv, v);
#endif

    vec2 implicitAt = uv;  // the coordinate of the implicit lookups
#if defined(TECHNIQUE_OCCLUSION)
    // The colour and normal maps: where the pixel's 2x2 quad met one face,
    // the implicit lookup of the other techniques; where it straddles faces
    // or a miss, uv jumps across the picture between its pixels, and a
    // lookup filtered for the pixel's own footprint carried onto its face
    // (the implicit one would spread its anisotropic probes over the jump).
    // Both are read for every pixel, the one not taken at a single point of
    // the whole quad, where it costs one probe.
    float quadFace = float(face) + float(FACES) * cover;
    float straddles = dFdx(quadFace) != 0.0 || dFdy(quadFace) != 0.0 ? 1.0 : 0.0;
    straddles = max(straddles, max(abs(dFdx(straddles)), abs(dFdy(straddles))));
    straddles = max(straddles, max(abs(dFdx(straddles)), abs(dFdy(straddles))));
    bool ownFootprint = straddles > 0.0;
    vec2 footprintAt = ownFootprint ? uv : vec2(0.5);
    vec2 fx = ownFootprint ? saneFootprint(dx) : vec2(0.0), fy = ownFootprint ? saneFootprint(dy) : vec2(0.0);
    vec4 colorOwn = pictureAt(colorMapByLevel, footprintAt, fx, fy);
    vec4 normalOwn = pictureAt(normalMapByLevel, footprintAt, fx, fy);
    if (ownFootprint)
        implicitAt = vec2(0.5);
#endif
    vec4 color = texture2D(colorMap, implicitAt);
    vec4 normal = texture2D(normalMap, implicitAt);
#if defined(TECHNIQUE_OCCLUSION)
    if (ownFootprint) {
        color = colorOwn;
        normal = normalOwn;
    }
#endif
    vec3 n = normalize(normal.rgb * 2.0 - 1.0);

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
#if defined(TECHNIQUE_OCCLUSION)
    gl_FragColor.a *= cover;
#endif
}
