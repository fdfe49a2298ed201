// Placeholder until the front ends exist.
int main() { return 0; }
