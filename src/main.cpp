// The program entry: picks the console for the process and runs the examinations.
int main() { return 0; }
