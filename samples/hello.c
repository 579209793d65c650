/*
 * Greets the arguments in turn, or the world without any, stopping with status 1 when printing
 * fails.
 */
#include <stdio.h>

#include "hello.h"

int greet(const char *name)
{
	if (!name || !*name)
		name = "world";
	return printf("Hello, %s!\n", name);
}

int main(int argc, char **argv)
{
	int i;

	if (argc < 2)
		return greet(NULL) < 0;
	for (i = 1; i < argc; i++)
		if (greet(argv[i]) < 0)
			return 1;
	return 0;
}
