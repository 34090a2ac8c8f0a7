// The flat part of the edge filter.
#define FLAT_PART
#include Shaders/SmoothEdges
