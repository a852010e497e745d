The parallax normal mapping of the demo's three lights: offset parallax,
plain normal mapping, parallax occlusion mapping with the carved solid, the
views of D and the lighting. Each light's program file
(parallax_normal_mapping_dir.glsl, _point.glsl and _spot.glsl) holds only
what is that light's own, ahead of an "#include" of this file in each
stage: in the vertex stage towardsLight (from a vertex to the light, eye
space) and lightFrame (the light's own varyings in tangent space), in the
fragment stage reaching (the direct light as the light's falloff and cone
let it reach the point). The demo builds one program per technique and view
from each light's file, with a define after "#version" (TECHNIQUE_PLAIN,
TECHNIQUE_OCCLUSION, OCCLUSION_EDGES, VIEW_...).

[vert]
varying vec2 texCoord;
varying vec3 lightDir;  // tangent space, towards the light (its length the distance, for a light with a place)
varying vec3 viewDir;   // tangent space, towards the eye

#if defined(TECHNIQUE_OCCLUSION)
uniform float scale;
uniform float bias;

// The cube's faces lie 1 from its centre and span one texture unit over 2
// object units. The relief reaches up to its top past them; the draw near
// the edges covers the cube enlarged by that and a margin, drawReach
// texture units past each face.
const float OBJECT_UNITS_PER_TEXTURE_UNIT = 2.0;
const float DRAW_MARGIN = 0.01;  // object units
varying float drawReach;
#endif

#if defined(OCCLUSION_EDGES)
// Object space, for the march across the faces' edges.
varying vec3 objectPos;     // on the cube drawn enlarged
varying float objectFace;   // the face's index in the face arrays, the same at its four corners
varying vec4 ownHeight, ownTangent, ownCoordS, ownCoordT;  // its rows of the face arrays
uniform vec4 faceHeight[6];
uniform vec4 faceTangent[6];
uniform vec4 faceCoordS[6];
uniform vec4 faceCoordT[6];
varying vec3 objectView;    // towards the eye
varying vec3 objectLight;   // towards the light
#endif

void main()
{
#if defined(TECHNIQUE_OCCLUSION)
    drawReach = max(0.0, max(bias, scale + bias)) + DRAW_MARGIN / OBJECT_UNITS_PER_TEXTURE_UNIT;
#endif
#if defined(OCCLUSION_EDGES)
    // Relief that rises above the faces reaches past the cube's outline: the
    // cube is drawn that much larger, so that every pixel the carved solid
    // covers is drawn (only front faces are, back faces being culled).
    vec4 vertex = vec4(gl_Vertex.xyz * (1.0 + OBJECT_UNITS_PER_TEXTURE_UNIT * drawReach), 1.0);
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
    vec3 l = towardsLight(eyePos);
    vec3 v = -eyePos;
    lightDir = vec3(dot(l, t), dot(l, b), dot(l, n));
    viewDir = vec3(dot(v, t), dot(v, b), dot(v, n));
    lightFrame(t, b, n);
#if defined(OCCLUSION_EDGES)
    objectPos = vertex.xyz;
    float best = -2.0;
    for (int f = 0; f < 6; ++f) {
        float along = dot(gl_Normal, faceHeight[f].xyz);
        if (along > best) {
            best = along;
            objectFace = float(f);
            ownHeight = faceHeight[f];
            ownTangent = faceTangent[f];
            ownCoordS = faceCoordS[f];
            ownCoordT = faceCoordT[f];
        }
    }
    objectView = vec3(gl_ModelViewMatrixInverse * vec4(v, 0.0));
    objectLight = vec3(gl_ModelViewMatrixInverse * vec4(l, 0.0));
#endif
}

[frag]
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
varying float drawReach;  // how far past the faces the draw near the edges reaches
#endif

#if defined(OCCLUSION_EDGES)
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
varying vec4 ownHeight, ownTangent, ownCoordS, ownCoordT;  // the face's rows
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
// texture coordinate, held by holdFootprint. The marches read it in loops
// whose exit differs from pixel to pixel, where implicit derivatives (and so
// the mip level) are undefined. A driver without GL_ARB_shader_texture_lod
// takes the implicit lookup, which the demo then holds to one level for the
// draw.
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
// height 1 ("scale" + "bias"; with a negative scale, the march height below
// turns it over so that height 1 is the top); the eye ray enters it at the
// top and is marched down until it passes under the height field, in more
// steps the flatter it looks along the face, then refined between the last
// two steps.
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
// 1 where the pixel or another of its 2x2 quad is flagged.
float quadFlag(float flag)
{
    flag = max(flag, abs(dFdx(flag)));
    return max(flag, abs(dFdy(flag)));
}

// The relief fills the offsets from reliefBottom() to reliefTop() over a face
// (texture units): height 0 lies "bias" off the face and height 1 "scale"
// further, so a negative scale turns the relief inside out, the highest
// heights deepest, and at scale 0 the cube is flat. The marches over one face
// take it as a height that rises with the offset, marchHeight(), over
// reliefDepth() texture units.
float reliefTop()
{
    return max(bias, scale + bias);
}

float reliefBottom()
{
    return min(bias, scale + bias);
}

float reliefDepth()
{
    return abs(scale);
}

float marchHeight(float h)
{
    return scale < 0.0 ? 1.0 - h : h;
}

// Whether a face's relief reaches a point that lies over texture units above
// the face's plane: nothing of it lies under its bottom. Both passes decide
// by this which faces' reliefs a point may meet.
bool reliefReaches(float over)
{
    return over >= reliefBottom();
}

bvec4 reliefReaches(vec4 over)
{
    return greaterThanEqual(over, vec4(reliefBottom()));
}

// The march's height reads are filtered without anisotropy, at the level of
// the footprint's longer axis: on a face seen nearly edge-on, stretched long
// along the view, that level is so coarse that the relief flattens. The
// longer axis is held to MAX_HEIGHT_STRETCH times the shorter one (the
// footprint's area over its length), as the colour and normal maps'
// anisotropic filter keeps their detail.
const float MAX_HEIGHT_STRETCH = 8.0;

void holdFootprint(inout vec2 dx, inout vec2 dy)
{
    float longer = max(length(dx), length(dy));
    float limit = MAX_HEIGHT_STRETCH * abs(dx.x * dy.y - dx.y * dy.x) / max(longer, 1e-12);
    float held = longer > limit ? limit / longer : 1.0;
    dx *= held;
    dy *= held;
}
#endif

#if defined(TECHNIQUE_OCCLUSION) && !defined(OCCLUSION_EDGES)
// Whether the box of texture coordinates from lo to hi lies inside the face.
bool insideFace(vec2 lo, vec2 hi)
{
    return all(greaterThan(lo, vec2(0.0))) && all(lessThan(hi, vec2(1.0)));
}

// Each face spans its picture once, so a point at s on a face's plane lies
// -s texture units over the neighbour across the edge s = 0 and s - 1 over
// the one across s = 1. For the box from lo to hi, the heights of its corners
// nearest each neighbour (s low, t low, s high, t high), and whether no
// neighbour's relief reaches it.
vec4 overNeighbours(vec2 lo, vec2 hi)
{
    return vec4(-lo, hi - 1.0);
}

bool awayFromEdges(vec2 lo, vec2 hi)
{
    return !any(reliefReaches(overNeighbours(lo, hi)));
}

// 1 for each neighbour whose relief reaches p, in the same order.
vec4 reachStrips(vec2 p)
{
    return vec4(reliefReaches(overNeighbours(p, p)));
}

// The texture coordinate where the ray through uv towards the eye (v, unit,
// tangent space) meets the height field, with the march height there in z.
// One loop reads the height once a turn: first down the ray a step at a
// time, from one step under the top (nothing rises above height 1, so the
// gap there is taken as one step), then, once the ray is under the field,
// secant steps: each reads the height where the straight line between the
// gaps at the interval's ends crosses zero and moves the end on that side
// there, which finds a brick's side or its rounded edge to a small fraction
// of a step; that line's crossing between the last ends is the hit.
// The march stops early (reached) once the point it stands on lies above the
// relief in a strip within a neighbour's reach that holds the line's bottom
// too: the rest of the line lies in that strip, so the point it would find
// is left to the draw near the edges anyway.
// Every lookup is filtered at the level of the unshifted coordinate (dx, dy
// its derivatives): the shifted coordinates' own derivatives jump where the
// ray slips past a brick's edge and pick levels far too coarse, which gave
// serrated brick sides close up and dark specks that sparkle far away.
vec3 occlusionCoord(vec2 uv, vec3 v, vec2 dx, vec2 dy, out bool reached)
{
    float steps = marchSteps(v);
    vec2 shift = v.xy / max(v.z, MIN_RAY_Z);  // per texture unit of offset
    vec4 bottomStrips = reachStrips(uv + shift * reliefBottom());  // height 0
    reached = false;
    vec2 run = shift * reliefDepth();  // from height 1 down to 0
    vec2 stride = run / steps;
    float stepHeight = 1.0 / steps;

    vec2 above = uv + shift * reliefTop(), below = above;
    float aboveRay = 1.0, belowRay = 1.0;
    float aboveGap = stepHeight, belowGap = 0.0;
    vec2 p = above - stride;
    float rayHeight = 1.0 - stepHeight;
    int refined = -1;  // -1 while marching down
    for (int i = 1; i <= int(steps) + REFINE_STEPS; ++i) {
        float gap = rayHeight - marchHeight(heightAlong(p, dx, dy));
        if (refined < 0 && gap > 0.0 && i < int(steps)) {
            above = p;
            aboveRay = rayHeight;
            aboveGap = gap;
            // One way out of the loop: a break of its own here made
            // llvmpipe's program many times slower.
            reached = dot(bottomStrips, reachStrips(p)) > 0.0;
            if (!reached) {
                p -= stride;
                rayHeight -= stepHeight;
                continue;
            }
            refined = REFINE_STEPS - 1;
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

// Soft self-shadow at uv (march height h) for the light l (unit, tangent
// space): 1 where nothing blocks the light, down to 0 where the relief
// between the point and the light rises above the light's ray; blockers near
// the point shadow harder than far ones. The steps along the run to height 1
// lie about two pixel footprints apart (footprint: the footprint's longer
// axis), so a high light or a point high in the relief takes few; the loop
// ends once the light is fully blocked, and a face turned away from the
// light, which gets no direct light, takes none. The heights are read for
// the footprint (dx, dy). blocker is the farthest point of the run found
// under the relief (uv where none is).
float occlusionShadow(vec2 uv, float h, vec3 l, float footprint, vec2 dx, vec2 dy, out vec2 blocker)
{
    blocker = uv;
    if (l.z <= 0.0)
        return 1.0;
    vec2 run = l.xy / max(l.z, MIN_RAY_Z) * reliefDepth() * (1.0 - h);  // up to height 1
    footprint = max(footprint, 1e-6);
    float steps = clamp(ceil(length(run) / footprint * SHADOW_STEPS_PER_FOOTPRINT), MIN_SHADOW_STEPS,
                        MAX_SHADOW_STEPS);
    float blocked = 0.0;
    for (int i = 1; i <= int(steps); ++i) {
        float t = float(i) / steps;
        float above = marchHeight(heightAlong(uv + run * t, dx, dy)) - (h + (1.0 - h) * t);
        blocker = above > 0.0 ? uv + run * t : blocker;
        blocked = max(blocked, above * (1.0 - t));
        if (blocked * SHADOW_SOFTNESS >= 1.0)
            break;
    }
    return 1.0 - clamp(blocked * SHADOW_SOFTNESS, 0.0, 1.0);
}
#endif

#if defined(OCCLUSION_EDGES)
// The carved solid: the cube with every face's relief cut into it (and, where
// a height rises above the face, built onto it). Each face's relief is the
// one the march reads, placed over that face; beyond the face's edges its
// edge row of texels carries on outwards. A point is empty where it lies
// above the relief of any face, so the solid is what the six reliefs leave
// of a block; a face's relief reaches down to its lowest height,
// min(bias, scale + bias), and a point deeper under every face is solid.
// Near an edge or a corner the march's line (the pixel's own line) is
// marched against every face whose relief it crosses, one face at a time in
// one loop, and takes the texture coordinate, height and frame of the face
// whose relief it meets.
// A brute-force reference of this program raises MIN_STEPS, MAX_STEPS,
// MAX_EDGE_STEPS, REFINE_STEPS, MIN_SHADOW_STEPS and MAX_SHADOW_STEPS.
const int FACES = 6;
const float MAX_EDGE_STEPS = 96.0;  // the finest steps over a line near an edge: its span in this many

// A face's rows of the face arrays. Code that runs per pixel takes them
// from here, never from the arrays by a pixel's face: llvmpipe fetches an
// array's element by an index that may differ from pixel to pixel one
// pixel at a time, and the carved draw's frame took several times as long.
struct Face {
    int index;
    vec4 height, tangent, coordS, coordT;
};

// The rows of face f; f a loop counter or a constant.
Face faceRows(int f)
{
    return Face(f, faceHeight[f], faceTangent[f], faceCoordS[f], faceCoordT[f]);
}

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

// The texture coordinate at p on face; beyond the face's edges its edge row
// carries on.
vec2 coordOn(Face face, vec3 p)
{
    return clamp(vec2(affine(face.coordS, p), affine(face.coordT, p)), 0.0, 1.0);
}

vec3 faceNormal(Face face)
{
    return normalize(face.height.xyz);
}

// An object-space direction in face's tangent frame, and back.
vec3 intoFace(Face face, vec3 d)
{
    vec3 n = faceNormal(face), t = face.tangent.xyz, b = cross(n, t) * face.tangent.w;
    return vec3(dot(d, t), dot(d, b), dot(d, n));
}

vec3 outOfFace(Face face, vec3 d)
{
    vec3 n = faceNormal(face), t = face.tangent.xyz, b = cross(n, t) * face.tangent.w;
    return d.x * t + d.y * b + d.z * n;
}

// The object-space step along the line from face towards d (unit, face's
// tangent space) per texture unit of height gained over the face, its run
// along the face held as the march holds it.
vec3 lineUp(Face face, vec3 d)
{
    return outOfFace(face, vec3(d.xy / max(d.z, MIN_RAY_Z), 1.0)) / length(face.height.xyz);
}

// The pixel's footprint (dpx, dpy: the derivatives of its point on its own
// face) carried along the view r onto face's plane, in face's texture
// coordinates: the level a lookup on that face is filtered at.
void footprintOn(Face face, vec3 r, vec3 dpx, vec3 dpy, out vec2 dx, out vec2 dy)
{
    vec3 n = faceNormal(face);
    float along = dot(r, n);
    along = along >= 0.0 ? max(along, MIN_RAY_Z) : min(along, -MIN_RAY_Z);
    vec3 ex = dpx - r * (dot(dpx, n) / along), ey = dpy - r * (dot(dpy, n) / along);
    dx = vec2(dot(ex, face.coordS.xyz), dot(ex, face.coordT.xyz));
    dy = vec2(dot(ey, face.coordS.xyz), dot(ey, face.coordT.xyz));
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

// A face whose relief a segment base + dir * u near an edge may meet, along
// it: its texture coordinate (s, t at u = 0, and their change per unit of
// u), the height over it (at u = 0, and per unit of u; texture units), the
// pixel's footprint on it as the height reads take it (dx in xy, dy in zw;
// held by holdFootprint) and the march's step over it (in u). The marches' loops read faces from these: a few numbers a face
// keep the loops short.
struct ReachFace {
    vec4 coord, footprint;
    vec2 over;
    float step;
};

// The faces whose relief reaches a segment: the marched face first, then
// the others (none away from the edges, at most two on a cube, at a corner).
struct Reach {
    int count;  // the others
    ReachFace marched, first, second;
    Face firstFace, secondFace;  // the others' rows
};

// face along the segment base + dir * u, and the pixel's footprint (the
// view r carrying dpx and dpy) on it; its step is set for a march by
// stepOver.
ReachFace reachFace(Face face, vec3 base, vec3 dir, vec3 r, vec3 dpx, vec3 dpy)
{
    vec2 dx, dy;
    footprintOn(face, r, dpx, dpy, dx, dy);
    holdFootprint(dx, dy);
    vec4 coord = vec4(affine(face.coordS, base), affine(face.coordT, base), dot(dir, face.coordS.xyz),
                      dot(dir, face.coordT.xyz));
    return ReachFace(coord, vec4(dx, dy), vec2(affine(face.height, base), dot(dir, face.height.xyz)), 0.0);
}

// marched and the other faces whose relief reaches the segment base + dir *
// u from u = from to u = to (each face's height is linear along it).
Reach reachOf(Face marched, vec3 base, vec3 dir, float from, float to, vec3 r, vec3 dpx, vec3 dpy)
{
    vec3 a = base + dir * from, b = base + dir * to;
    int count = 0;
    Face first = marched, second = marched;
    for (int f = 0; f < FACES; ++f) {
        if (f == marched.index || !reliefReaches(max(heightOver(f, a), heightOver(f, b))))
            continue;
        if (count == 0)
            first = faceRows(f);
        else
            second = faceRows(f);
        count += count < 2 ? 1 : 0;
    }
    return Reach(count, reachFace(marched, base, dir, r, dpx, dpy), reachFace(first, base, dir, r, dpx, dpy),
                 reachFace(second, base, dir, r, dpx, dpy), first, second);
}

// The step over face along the march's line (u the offset over the marched
// face's plane, texture units; r the view): as fine in face's own height as
// face's march would step for the view, and no longer along face than those
// steps' strides; never finer than span shared in MAX_EDGE_STEPS steps, nor
// than MIN_EDGE_STEP where the line has no length (a flat relief at scale 0).
const float MIN_EDGE_STEP = 1e-5;

float stepOver(ReachFace face, Face rows, vec3 r, float span)
{
    float along = dot(r, faceNormal(rows));
    float rise = abs(face.over.y);
    float run = length(face.coord.zw);
    float stride = sqrt(max(1.0 - along * along, 0.0)) / max(along, MIN_RAY_Z);  // of face's march, per unit of its height
    float pace = max(rise, run / max(stride, 1e-4));
    float step = reliefDepth() / (marchSteps(vec3(0.0, 0.0, along)) * max(pace, 1e-4));
    return max(max(step, span / MAX_EDGE_STEPS), MIN_EDGE_STEP);
}

// The face of a reach by its place: 0 the marched one, 1 and 2 the others.
ReachFace faceAt(Reach faces, int k)
{
    return k == 0 ? faces.marched : k == 1 ? faces.first : faces.second;
}

// How far the point u of the segment lies above face's relief, or, where
// that relief does not reach down to it, above its bottom, in texture units
// over face's plane: negative inside the solid as that face carves it. One
// height read, of face's texture coordinate there (beyond the face's edges
// its edge row carries on).
float gapAt(ReachFace face, float u)
{
    float h = heightAlong(clamp(face.coord.xy + face.coord.zw * u, 0.0, 1.0), face.footprint.xy, face.footprint.zw);
    float over = face.over.x + face.over.y * u;
    return reliefReaches(over) ? over - (h * scale + bias) : over - reliefBottom();
}

// How far the point u of the segment lies above face's top.
float overTop(ReachFace face, float u)
{
    return face.over.x + face.over.y * u - reliefTop();
}

// Where the line q + up * u (the pixel's line, u the offset over its own
// face's plane in texture units, from the relief's top down to lastOffset,
// where it leaves the solid's bounds) first meets the carved solid, the point
// inside every face's carving: the offset u found, and cut the face whose
// relief the line meets there (its place in faces); met false where the line
// leaves without meeting it. Where it leaves, closest is the least gap it
// passed over a face's relief (or over another face's top, where that is
// more), at the offset closestAt over the face closestFace (its place): how
// near the line came to the solid. The secant steps, which close in on a
// relief that turns out not to be the solid's, are not counted.
// One loop reads the height once a turn, one face at a time: it marches a
// face down the line in that face's steps while the line is above its
// relief, refines where it passes under it with secant steps as the face
// march does, and asks each other face in reach about the point found; a
// face the point lies above is marched on from there. No point above the
// found one lies inside every face's carving, so the first point all faces
// agree on is the hit. Away from the others' reach it is the face march:
// the same steps, reads and refinement.
float edgeOcclusionHeight(Reach faces, float lastOffset, out int cut, out bool met, out float closest,
                          out float closestAt, out int closestFace)
{
    int n = 1 + faces.count;
    int marched = 0;   // the face being marched: its place in faces
    int phase = 0;     // 0 marching down, 1 refining, 2 asking the other faces
    int turns = 0;     // secant steps taken, or other faces that agreed
    float top = reliefTop();
    float aboveRay = top, belowRay = top;
    float aboveGap = faces.marched.step, belowGap = 0.0;  // nothing rises above the top
    float rayHeight = top - faces.marched.step;
    met = false;
    closest = 1e6;
    closestAt = top;
    closestFace = 0;
    for (int i = 0; i < 3 * int(MAX_EDGE_STEPS); ++i) {
        int k = marched;
        if (phase == 2) {
            k = marched + 1 + turns;
            k -= k >= n ? n : 0;
        }
        ReachFace face = faceAt(faces, k);
        float gap = gapAt(face, rayHeight);
        // How far the point lies outside the solid: at least its gap over
        // this face's relief, and its height over any face's top.
        float outside = max(gap, max(overTop(faces.marched, rayHeight),
                                     max(overTop(faces.first, rayHeight), overTop(faces.second, rayHeight))));
        if (phase != 1 && gap > 0.0 && outside < closest) {
            closest = outside;
            closestAt = rayHeight;
            closestFace = k;
        }
        if (phase == 1) {
            if (gap > 0.0) {
                aboveRay = rayHeight;
                aboveGap = gap;
            } else {
                belowRay = rayHeight;
                belowGap = -gap;
            }
            ++turns;
        } else if (gap > 0.0) {
            // Above face's relief: march face on from here.
            if (phase == 2 || rayHeight > lastOffset) {
                marched = k;
                phase = 0;
                aboveRay = rayHeight;
                aboveGap = gap;
                rayHeight = max(rayHeight - face.step, lastOffset);
                continue;
            }
            break;  // out of the solid's bounds
        } else if (phase == 2) {
            if (++turns == n - 1) {
                met = true;
                break;
            }
            continue;
        } else {
            belowRay = rayHeight;
            belowGap = -gap;
            phase = 1;
            turns = 0;
        }
        // The next secant point, or, after the last, the point the others are asked about.
        float w = clamp(aboveGap / max(aboveGap + belowGap, 1e-5), 0.0, 1.0);
        rayHeight = mix(aboveRay, belowRay, w);
        if (phase == 1 && turns == REFINE_STEPS) {
            phase = 2;
            turns = 0;
            if (n == 1) {
                met = true;
                break;
            }
        }
    }
    cut = marched;
    return rayHeight;
}

// Soft self-shadow at x (object space, march height h over the marched face,
// l the unit direction to the light in its tangent space) against the carved
// solid: as occlusionShadow on one face, the run to height 1 going along
// rise; a point is as deep inside the solid as it is under the relief
// nearest above it, and the other faces in reach are read only where the
// marched face's relief alone would deepen the shadow. footprint is the
// longer axis of the pixel's footprint on the marched face.
float edgeOcclusionShadow(float h, vec3 l, float footprint, Reach faces)
{
    if (l.z <= 0.0)
        return 1.0;
    vec2 run = l.xy / max(l.z, MIN_RAY_Z) * reliefDepth() * (1.0 - h);  // up to height 1
    footprint = max(footprint, 1e-6);
    // The gaps in the march's height units, as occlusionShadow has them.
    float units = max(reliefDepth(), 1e-4);
    float steps = clamp(ceil(length(run) / footprint * SHADOW_STEPS_PER_FOOTPRINT), MIN_SHADOW_STEPS,
                        MAX_SHADOW_STEPS);
    int n = 1 + faces.count;
    float blocked = 0.0;
    int point = 1;
    int k = 0;
    float inside = 0.0;
    for (int i = 1; i <= int(steps) * n; ++i) {
        float t = float(point) / steps;
        float under = -gapAt(faceAt(faces, k), t);
        inside = k == 0 ? under : min(inside, under);
        if (k + 1 < n && inside * (1.0 - t) > blocked) {
            ++k;
            continue;
        }
        k = 0;
        ++point;
        blocked = max(blocked, inside * (1.0 - t));
        if (blocked * SHADOW_SOFTNESS >= units || point > int(steps))
            break;
    }
    return 1.0 - clamp(blocked / units * SHADOW_SOFTNESS, 0.0, 1.0);
}

// Where the line q + up * u (u the offset over the marched face's plane in
// texture units) leaves the solid's bounds or passes under every face's
// relief: the lowest offset a march near an edge reaches.
float lastOffsetOf(vec3 q, vec3 up)
{
    float top = reliefTop(), lowest = reliefBottom();
    float leave = -1e6, deepEnter = 1e6, deepLeave = -1e6;
    for (int f = 0; f < FACES; ++f) {
        float start = heightOver(f, q), rate = dot(up, faceHeight[f].xyz);
        if (rate > 0.0) {
            deepEnter = min(deepEnter, (lowest - start) / rate);
        } else if (rate < 0.0) {
            leave = max(leave, (top - start) / rate);
            deepLeave = max(deepLeave, (lowest - start) / rate);
        }
    }
    return deepEnter > deepLeave ? max(leave, deepEnter) : leave;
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
#if defined(TECHNIQUE_OCCLUSION)
    float height = 0.0;  // found by the march for every pixel drawn
#else
    // The relief under this pixel, as the parallax offset takes it: the same
    // lookup as in parallaxCoord, which the compiler then reuses.
    float height = heightAt(texCoord);
#endif
    vec2 uv = texCoord;
    float occlusion = 1.0;  // of the direct light, by the relief
    // The direction to the light in the frame of the pixel's own face (the
    // spot light's axis is given in it); l and v may turn to another face's.
    vec3 faceLight = l;
    // The demo builds one program per technique from this file, with a define
    // after "#version"; without one it is offset parallax while
    // "enableParallax" is 1.
#if defined(OCCLUSION_EDGES)
    // The pixel lies on the cube drawn enlarged: q is where its eye ray meets
    // its face's plane, the point the other techniques draw. Its texture
    // coordinate and the derivatives the marches' lookups take are found
    // here, in uniform control flow.
    Face face = Face(int(objectFace + 0.5), ownHeight, ownTangent, ownCoordS, ownCoordT);
    vec3 r = normalize(objectView);
    vec3 q = objectPos - r * (affine(face.height, objectPos) / dot(r, face.height.xyz));
    vec3 dpx = dFdx(q), dpy = dFdy(q);
    uv = vec2(affine(face.coordS, q), affine(face.coordT, q));
    vec2 dx = dFdx(uv), dy = dFdy(uv);
    vec3 lo = objectLight + (objectPos - q) * gl_LightSource[0].position.w;  // from q
    lightDistance = length(lo);
    lo /= lightDistance;
    v = intoFace(face, r);
    l = intoFace(face, lo);
    faceLight = l;
    vec3 up = lineUp(face, v);
    vec3 drx = dFdx(r), dry = dFdy(r);  // how the view turns from pixel to pixel
    vec3 eye = objectPos + objectView;
    // The line's reach: near an edge it may meet a neighbour's relief, or
    // nothing, and the march asks each face it can meet.
    float lastOffset = lastOffsetOf(q, up);
    float span = reliefTop() - lastOffset;
    Reach faces = reachOf(face, q, up, reliefTop(), lastOffset, r, dpx, dpy);
    faces.marched.step = stepOver(faces.marched, face, r, span);
    faces.first.step = stepOver(faces.first, faces.firstFace, r, span);
    faces.second.step = stepOver(faces.second, faces.secondFace, r, span);
    int cut, closestFace;
    bool met;
    float closest, closestAt;
    float offset = edgeOcclusionHeight(faces, lastOffset, cut, met, closest, closestAt, closestFace);
    // Where the line misses the solid, the pixel shows the point it passed
    // closest, covering as much of the pixel as the solid would within half
    // a pixel of the line: the gap there over how far the eye ray moves
    // across that face's plane from one pixel to the next, at that distance
    // from the eye. The draw blends the rest of the pixel away (which
    // llvmpipe drew faster than a discard), so the carved outline is smooth
    // where the other techniques' outlines are multisampled.
    if (!met) {
        offset = closestAt;
        cut = closestFace;
    }
    vec3 x = q + up * offset;  // the point found, object space
    face = cut == 0 ? face : cut == 1 ? faces.firstFace : faces.secondFace;
    float perPixel = length(eye - x) * length(vec2(dot(drx, face.height.xyz), dot(dry, face.height.xyz)));
    float cover = met ? 1.0 : clamp(0.5 - closest / max(perPixel, 1e-6), 0.0, 1.0);
    uv = coordOn(face, x);
    footprintOn(face, r, dpx, dpy, dx, dy);
    float over = affine(face.height, x);
    // The height there; a flat relief gives no height to take apart from the
    // offset, and its picture's is read.
    height = reliefDepth() > 1e-3 ? clamp((over - bias) / scale, 0.0, 1.0) : heightAlong(uv, dx, dy);
    v = intoFace(face, r);
    l = intoFace(face, lo);
    vec3 rise = lineUp(face, l) * (reliefTop() - over);
    occlusion = edgeOcclusionShadow(marchHeight(height), l, max(length(dx), length(dy)),
                                    reachOf(face, x, rise, 0.0, 1.0, r, dpx, dpy));
#elif defined(TECHNIQUE_OCCLUSION)
    // Away from the edges the carved solid is this face's relief alone; a
    // pixel whose marches could come near a neighbour's relief is left to
    // the draw near the edges.
    vec2 dx = dFdx(texCoord), dy = dFdy(texCoord);
    // Every point of the line above the point the march finds lies above
    // this face's relief, and so outside the carved solid too: the point
    // found is the solid's wherever no neighbour's relief reaches it; the
    // carved solid is this relief with parts cut away, so the shadow is its
    // own wherever the run to the light up to the farthest point it finds
    // under the relief stays out of their reach. Before the march the pixel
    // is left out if its square crosses an edge, or if its eye ray enters
    // the enlarged cube of the draw near the edges through another face seen
    // at a grazing angle (the faces' lines then differ: there the pixel's is
    // that face's); after the march, if the point found comes into a
    // neighbour's reach, and after the shadow, if its run does. Decided for
    // the pixel's whole 2x2 quad: the colour and normal lookups take their
    // level from all four pixels.
    vec2 entry = texCoord + v.xy / max(v.z, 1e-3) * drawReach;
    entry = mix(texCoord, entry, vec2(lessThan(min(vec2(v.z), abs(v.xy)), vec2(MIN_RAY_Z))));
    vec2 toSides = 0.5 * (abs(dx) + abs(dy));  // from the pixel's centre to its square's sides
    bool away = quadFlag(insideFace(min(entry, texCoord - toSides), max(entry, texCoord + toSides)) ? 0.0 : 1.0) == 0.0;
    if (!away)
        discard;
    // llvmpipe runs the rest for discarded pixels too; under the tests the
    // loops take no turn in a group whose pixels are all left out.
    // The height reads are filtered for the footprint held to its shorter
    // axis; the shadow's steps are spaced by its longer one.
    vec2 hx = dx, hy = dy;
    holdFootprint(hx, hy);
    bool reached = false;
    float marched = 0.0;  // the march height found
    if (away) {
        vec3 hit = occlusionCoord(texCoord, v, hx, hy, reached);
        uv = hit.xy;
        marched = hit.z;
        height = marchHeight(marched);
    }
    // A quad left out before the march stays out.
    float reachedQuad = quadFlag(!reached && awayFromEdges(uv, uv) ? 0.0 : 1.0);
    away = away && reachedQuad == 0.0;
    if (!away)
        discard;
    vec2 blocker = uv;
    if (away)
        occlusion = occlusionShadow(uv, marched, l, max(length(dx), length(dy)), hx, hy, blocker);
    // The point found is out of reach here, and so the whole run is where
    // its farthest point under the relief is.
    float blockedQuad = quadFlag(awayFromEdges(blocker, blocker) ? 0.0 : 1.0);
    bool kept = away && blockedQuad == 0.0;
    if (!kept)
        discard;
#elif !defined(TECHNIQUE_PLAIN)
    if (enableParallax != 0)
        uv = parallaxCoord(uv, v);
#endif

    vec2 implicitAt = uv;  // the coordinate of the implicit lookups
#if defined(TECHNIQUE_OCCLUSION) && !defined(OCCLUSION_EDGES)
    // llvmpipe filters a left-out quad's lookups too, over all of its
    // anisotropic footprint, and a group of eight pixels waits for its
    // slowest: read at one point of the whole quad, they cost one probe.
    if (!kept)
        implicitAt = vec2(0.5);
#endif
#if defined(OCCLUSION_EDGES)
    // The colour and normal maps: where the pixel's 2x2 quad met one face,
    // the implicit lookup of the other techniques; where it straddles faces
    // or a miss, uv jumps across the picture between its pixels, and a
    // lookup filtered for the pixel's own footprint carried onto its face
    // (the implicit one would spread its anisotropic probes over the jump).
    // Both are read for every pixel, the one not taken at a single point of
    // the whole quad, where it costs one probe.
    float quadFace = float(face.index) + float(FACES) * (met ? 1.0 : 0.0);
    float straddles = dFdx(quadFace) != 0.0 || dFdy(quadFace) != 0.0 ? 1.0 : 0.0;
    straddles = max(straddles, max(abs(dFdx(straddles)), abs(dFdy(straddles))));
    straddles = max(straddles, max(abs(dFdx(straddles)), abs(dFdy(straddles))));
    bool ownFootprint = straddles > 0.0;
    vec2 footprintAt = ownFootprint ? uv : vec2(0.5);
    vec2 fx = ownFootprint ? saneFootprint(dx) : vec2(0.0), fy = ownFootprint ? saneFootprint(dy) : vec2(0.0);
    vec4 colorOwn = vec4(0.0), normalOwn = vec4(0.0);
    for (int i = 0; i < (ownFootprint ? 1 : 0); ++i) {
        colorOwn = pictureAt(colorMapByLevel, footprintAt, fx, fy);
        normalOwn = pictureAt(normalMapByLevel, footprintAt, fx, fy);
    }
    // A quad whose lines all miss the solid is blended away: its lookups
    // too are read at one point.
    if (ownFootprint || quadFlag(cover) == 0.0)
        implicitAt = vec2(0.5);
#endif
    vec4 color = texture2D(colorMap, implicitAt);
    vec4 normal = texture2D(normalMap, implicitAt);
#if defined(OCCLUSION_EDGES)
    if (ownFootprint) {
        color = colorOwn;
        normal = normalOwn;
    }
#endif
    vec3 n = normalize(normal.rgb * 2.0 - 1.0);

    vec3 direct = reaching(directLight(color.rgb, height, n, l, v) * occlusion, lightDistance, faceLight);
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
#if defined(OCCLUSION_EDGES)
    gl_FragColor.a *= cover;
#endif
}
