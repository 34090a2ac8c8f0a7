// The darker corners over a scene of the screen's size whose edges are smoothed on the way.
#define SAME_SIZE
#define SMOOTH_EDGES
#include Shaders/Match/Vignette
