#include Shaders/Common/World

#vertex
void main() {
    Place(position);
}

#fragment
void main() {}
