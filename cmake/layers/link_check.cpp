// Linked with one layer's whole archive and nothing but the libraries that layer declares: the
// link fails if the layer calls into a library it does not link (a layer above it, say).
int main() { return 0; }
