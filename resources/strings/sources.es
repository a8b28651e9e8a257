# Fuentes de imágenes: caché de miniaturas, disquete de la cámara y pedidos de impresión (español).
61517	No se puede escribir en %1.\nEs posible que el archivo sea de solo lectura.\n\nAbra las propiedades del archivo en el administrador de archivos y permita la escritura.
61518	El disco está protegido contra escritura.\nDeslice la pestaña para permitir la escritura o inserte otro disco.
61519	No hay suficiente espacio en el disco.\nElimine los archivos que ya no necesite o inserte otro disco.
61520	No se pueden escribir los archivos de impresión en el disquete.
61521	El disco contiene un archivo llamado MISC donde debe ir la carpeta del pedido de impresión.\nElimine el archivo o inserte otro disco.
61522	No hay ningún disco.\n\nInserte un disco y vuelva a intentarlo.
61523	No hay suficiente espacio en el disco.\n\nLos archivos de un pedido de impresión anterior siguen en el disco.\n¿Desea eliminarlos para liberar espacio?
22001	Reservas de impresión en el disquete
22002	Este disquete ya tiene un pedido de impresión con imágenes anteriores.\n¿Qué desea hacer con ellas?
22003	&Nuevo pedido
22004	Empezar un nuevo pedido de impresión solo con esta imagen. Las imágenes anteriores ya no se imprimirán.
22005	&Añadir al pedido
22006	Añadir esta imagen al pedido anterior. Las imágenes anteriores también se imprimirán.
22007	Cancelar
22008	No reservar esta imagen. El disquete queda como está.
17001	Caché de miniaturas
17002	&Límite de la caché:
17003	MB
17004	Tamaño actual:
17005	Carpetas en caché:
17006	&Vaciar
17007	Las miniaturas de las carpetas de imágenes se guardan en la carpeta de caché para que las carpetas se abran rápidamente.
