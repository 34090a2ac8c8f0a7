// The flat pixels of VignetteSmoothed, which marks them; it draws the rest.
#define SAME_SIZE
#define SMOOTH_EDGES
#define FLAT_PART
#include Shaders/Match/Vignette
