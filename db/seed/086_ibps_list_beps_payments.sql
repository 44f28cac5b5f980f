-- ibpsList rows of the BEPS payment, collection and customer service types.
-- 大小额类型 2: the messages take the bulk work date (小额工作日). 回执code is
-- the receipt shown beside a stored message: the answering type, the 900
-- processing confirmation of packages or the 990 communication receipt.
-- 执行权限: both history searches list types with 1 and 2 (2 marks the
-- answers the receipt engine also builds); 0 types, which only the central
-- node sends (388, 391), appear among sent messages only. 小额循环字段 names
-- the element a batch message repeats once per pending entry (the types whose
-- list window composes a package from pending entries).
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('121', 'beps.121.001.01', '客户发起普通贷记业务报文', 2, '900', 1, 'CstmrCdtTrfInf'),
  ('122', 'beps.122.001.01', '金融机构发起普通贷记业务报文', 2, '900', 1, 'FinCdtTrfInf'),
  ('123', 'beps.123.001.01', '实时贷记业务报文', 2, '124', 1, null),
  ('124', 'beps.124.001.01', '实时贷记回执业务报文', 2, '990', 2, null),
  ('125', 'beps.125.001.01', '定期贷记业务报文', 2, '900', 1, 'CdtTrfTxInf'),
  ('127', 'beps.127.001.01', '普通借记业务报文', 2, '128', 1, 'CstmrDrctDbtInf'),
  ('128', 'beps.128.001.01', '普通借记业务回执报文', 2, '900', 2, 'TxInfAndSts'),
  ('130', 'beps.130.001.01', 'CIS通用回执业务报文', 2, '900', 1, 'CdtTrfTxInf'),
  ('131', 'beps.131.001.01', '实时借记业务报文', 2, '132', 1, null),
  ('132', 'beps.132.001.01', '实时借记业务回执报文', 2, '990', 2, null),
  ('133', 'beps.133.001.01', '定期借记业务报文', 2, '134', 1, 'DrctDbtTxInf'),
  ('134', 'beps.134.001.01', '定期借记业务回执报文', 2, '900', 2, 'TxInfAndSts'),
  ('380', 'beps.380.001.01', '批量代收业务报文', 2, '381', 1, null),
  ('381', 'beps.381.001.01', '批量代收业务回执报文', 2, '990', 2, null),
  ('382', 'beps.382.001.01', '批量代付业务报文', 2, '383', 1, null),
  ('383', 'beps.383.001.01', '批量代付业务回执报文', 2, '990', 2, null),
  ('384', 'beps.384.001.01', '实时代收业务报文', 2, '385', 1, null),
  ('385', 'beps.385.001.01', '实时代收业务回执报文', 2, '990', 2, null),
  ('386', 'beps.386.001.01', '实时代付业务报文', 2, '387', 1, null),
  ('387', 'beps.387.001.01', '实时代付业务回执报文', 2, '990', 2, null),
  ('388', 'beps.388.001.01', '代收付业务拒绝通知报文', 2, '990', 0, null),
  ('389', 'beps.389.001.01', '代收付业务收付款确认报文', 2, '990', 1, null),
  ('390', 'beps.390.001.01', '批量代收代付撤销申请报文', 2, '391', 1, null),
  ('391', 'beps.391.001.01', '批量代收代付撤销应答报文', 2, '990', 0, null),
  ('392', 'beps.392.001.01', '批量客户签约协议管理报文', 2, '393', 1, null),
  ('393', 'beps.393.001.01', '批量客户签约协议管理应答报文', 2, '990', 2, null),
  ('394', 'beps.394.001.01', '批量客户账户信息查询报文', 2, '395', 1, null),
  ('395', 'beps.395.001.01', '批量客户账户查询应答报文', 2, '990', 2, null),
  ('396', 'beps.396.001.01', '主动缴款查询报文', 2, '397', 1, null),
  ('397', 'beps.397.001.01', '主动缴款查询应答报文', 2, '990', 2, null),
  ('398', 'beps.398.001.01', '主动缴款通知报文', 2, '399', 1, null),
  ('399', 'beps.399.001.01', '主动缴款通知应答报文', 2, '990', 2, null);
