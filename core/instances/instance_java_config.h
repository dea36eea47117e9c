// The deployed Java VM configuration installed for a new instance.
#ifndef ZANQOB_CORE_INSTANCES_INSTANCE_JAVA_CONFIG_H
#define ZANQOB_CORE_INSTANCES_INSTANCE_JAVA_CONFIG_H

// With the Java VM enabled and no configuration installed yet, makes the
// deployed configuration and installs it when the host already runs a VM;
// otherwise it is dropped.  An installed configuration stays for the
// process.  What the configuration throws propagates.
void zanInstallDeployedJavaConfig();

#endif
