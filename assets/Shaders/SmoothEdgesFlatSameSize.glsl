// The flat part of the edge filter for a picture of its target's size.
#define FLAT_PART
#define SAME_SIZE
#include Shaders/SmoothEdges
