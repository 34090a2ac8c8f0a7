// The edge filter for a picture of its target's size.
#define SAME_SIZE
#include Shaders/SmoothEdges
