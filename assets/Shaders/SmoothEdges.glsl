// The edge filter over a view's picture (see Shaders/Common/EdgeFilter).
#include Shaders/Common/EdgeFilter

#fragment
void main() {
    fragColor = SmoothedPixel();
}
